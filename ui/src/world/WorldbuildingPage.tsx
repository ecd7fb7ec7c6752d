// The route /worldbuilding: the world list, then the hub of the chosen world, then one category.
import { useEffect, useRef, useState } from "react";
import { Loading } from "@/frame/states/Loading";
import { Hub } from "./hub/Hub";
import { useWorldbuilding } from "./hub/useWorldbuilding";
import { WorldList } from "./hub/WorldList";
import { HUB_CATEGORIES, TimelineEventDialog, type CategoryId } from "./kinds";
import { TimelineEventDialogContext } from "./shared/eventDialog";

/** A search result opens the world of `novela`, its category `categoria` and the sheet of `ficha`. */
interface Opening {
  novelId: number;
  categoryId: CategoryId | null;
  rowId: number | null;
}

function readOpening(): Opening | null {
  const params = new URLSearchParams(window.location.search);
  const novelId = Number(params.get("novela"));
  if (!Number.isSafeInteger(novelId) || novelId <= 0) return null;
  const category = HUB_CATEGORIES.find((candidate) => candidate.id === params.get("categoria"));
  const rowId = Number(params.get("ficha"));
  return { novelId, categoryId: category?.id ?? null, rowId: Number.isSafeInteger(rowId) && rowId > 0 ? rowId : null };
}

export function WorldbuildingPage() {
  const world = useWorldbuilding();
  const [categoryId, setCategoryId] = useState<CategoryId | null>(null);
  const [opening] = useState(readOpening);
  const openingDone = useRef(false);
  const { worlds, openWorld } = world;
  useEffect(() => {
    if (opening === null || openingDone.current || world.novels === null) return;
    openingDone.current = true;
    const found = worlds.find((candidate) => candidate.novels.some((novel) => Number(novel.id) === opening.novelId));
    if (found === undefined) return;
    openWorld(found);
    setCategoryId(opening.categoryId);
  }, [opening, world.novels, worlds, openWorld]);

  if (world.novels === null) return <Loading />;
  if (world.world === null) {
    return (
      <WorldList
        worlds={world.worlds}
        onOpen={(chosen) => {
          setCategoryId(null);
          world.openWorld(chosen);
        }}
      />
    );
  }

  const category = HUB_CATEGORIES.find((candidate) => candidate.id === categoryId);
  const novelId = world.activeNovelIds[0];
  if (category !== undefined && novelId !== undefined) {
    const Screen = category.Screen;
    return (
      <TimelineEventDialogContext.Provider value={TimelineEventDialog}>
        <Screen
          novelId={novelId}
          activeNovelIds={world.activeNovelIds}
          allNovels={world.novels}
          lists={world.lists}
          reloadLists={world.reloadLists}
          onNovelUpdated={world.replaceNovel}
          onBack={() => setCategoryId(null)}
          openRowId={opening !== null && category.id === opening.categoryId ? opening.rowId : null}
        />
      </TimelineEventDialogContext.Provider>
    );
  }

  return (
    <Hub
      novels={world.world.novels}
      activeNovelIds={world.activeNovelIds}
      categories={HUB_CATEGORIES}
      onToggleBook={world.toggleBook}
      // With no book linked a category card does nothing.
      onOpenCategory={(chosen) => {
        if (world.activeNovelIds.length > 0) setCategoryId(chosen.id);
      }}
      onBack={() => {
        setCategoryId(null);
        world.closeWorld();
      }}
    />
  );
}
