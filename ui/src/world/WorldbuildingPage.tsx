// The route /worldbuilding: the world list, then the hub of the chosen world, then one category.
import { useState } from "react";
import { Loading } from "@/frame/states/Loading";
import { Hub } from "./hub/Hub";
import { useWorldbuilding } from "./hub/useWorldbuilding";
import { WorldList } from "./hub/WorldList";
import { HUB_CATEGORIES, TimelineEventDialog, type CategoryId } from "./kinds";
import { TimelineEventDialogContext } from "./shared/eventDialog";

export function WorldbuildingPage() {
  const world = useWorldbuilding();
  const [categoryId, setCategoryId] = useState<CategoryId | null>(null);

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
