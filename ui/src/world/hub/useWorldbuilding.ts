// The worldbuilding page's data: the novels (read once), the open world, its linked books and the world
// lists, and the linking of books.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { Novel } from "@/data/records";
import { getNovelsByLastChange } from "@/data/stores/novels";
import { syncBookLink } from "@/data/stores/worldLinking";
import { EMPTY_LISTS, type WorldLists } from "../shared/types";
import { loadWorldLists } from "./worldLists";
import { groupWorlds, toggledActive, type World } from "./worldRules";
import { logFailure } from "@/frame/failures";

export interface Worldbuilding {
  /** Null until the novels have been read. */
  novels: Novel[] | null;
  worlds: World[];
  world: World | null;
  activeNovelIds: number[];
  lists: WorldLists;
  openWorld: (world: World) => void;
  closeWorld: () => void;
  toggleBook: (id: number) => void;
  reloadLists: () => Promise<void>;
  replaceNovel: (novel: Novel) => void;
}

export function useWorldbuilding(): Worldbuilding {
  const [novels, setNovels] = useState<Novel[] | null>(null);
  const [world, setWorld] = useState<World | null>(null);
  const [activeNovelIds, setActive] = useState<number[]>([]);
  const [lists, setLists] = useState<WorldLists>(EMPTY_LISTS);
  const active = useRef<number[]>([]);
  const listsRef = useRef<WorldLists>(EMPTY_LISTS);
  const latestLoad = useRef(0);
  // Book links are written one after another, in the order they were toggled.
  const linking = useRef<Promise<void>>(Promise.resolve());

  useEffect(() => {
    getNovelsByLastChange().then(setNovels, (error: unknown) => {
      console.error("Failed to load novels", error);
      setNovels([]);
    });
  }, []);

  const loadLists = useCallback(async (ids: readonly number[]) => {
    if (ids.length === 0) return;
    const request = ++latestLoad.current;
    const loaded = await loadWorldLists(ids, listsRef.current);
    if (request !== latestLoad.current) return;
    listsRef.current = loaded;
    setLists(loaded);
  }, []);

  const setActiveIds = (ids: number[]) => {
    active.current = ids;
    setActive(ids);
  };

  const openWorld = useCallback(
    (chosen: World) => {
      const ids = chosen.novels.map((novel) => Number(novel.id));
      setWorld(chosen);
      setActiveIds(ids);
      listsRef.current = EMPTY_LISTS;
      setLists(EMPTY_LISTS);
      void loadLists(ids);
    },
    [loadLists],
  );

  const closeWorld = useCallback(() => {
    latestLoad.current += 1;
    setWorld(null);
    setActiveIds([]);
    listsRef.current = EMPTY_LISTS;
    setLists(EMPTY_LISTS);
  }, []);

  const toggleBook = useCallback(
    (id: number) => {
      if (world === null) return;
      const { active: next, linked } = toggledActive(active.current, id);
      setActiveIds(next);
      const worldNovelIds = world.novels.map((novel) => Number(novel.id));
      linking.current = linking.current
        .then(() => syncBookLink({ worldNovelIds, book: id, linked }))
        .catch(logFailure("Error linking book:"))
        .then(() => loadLists(active.current));
    },
    [world, loadLists],
  );

  const reloadLists = useCallback(() => loadLists(active.current), [loadLists]);

  const replaceNovel = useCallback((novel: Novel) => {
    const replaced = (list: Novel[]) => list.map((current) => (Number(current.id) === Number(novel.id) ? novel : current));
    setNovels((list) => (list === null ? list : replaced(list)));
    setWorld((open) => (open === null ? open : { ...open, novels: replaced(open.novels) }));
  }, []);

  const worlds = useMemo(() => (novels === null ? [] : groupWorlds(novels)), [novels]);
  return { novels, worlds, world, activeNovelIds, lists, openWorld, closeWorld, toggleBook, reloadLists, replaceNovel };
}
