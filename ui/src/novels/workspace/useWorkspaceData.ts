// What the workspace loads for its novel: the novel itself and its chapters, each read on its own.
import { useCallback, useEffect, useState } from "react";
import type { Chapter } from "@/data/records";
import { LOADING, MISSING, ready, type Loadable } from "@/frame/states/loadable";
import { getNovel } from "@/data/stores/novels";
import { useChapterHeadings } from "../chapters/useChapterHeadings";
import { toWorkspaceNovel, type WorkspaceNovel } from "./workspaceRules";

export interface WorkspaceData {
  /** Missing when the query names no novel (no id, or an id no novel has). */
  novel: Loadable<WorkspaceNovel>;
  /** Null until the chapter list has been read. */
  chapters: Chapter[] | null;
  reloadNovel: () => Promise<void>;
  reloadChapters: () => Promise<void>;
  /** Puts a changed chapter into the loaded list without reading the store again. */
  replaceChapter: (chapter: Chapter) => void;
}

export function useWorkspaceData(novelId: string | null): WorkspaceData {
  const [novel, setNovel] = useState<Loadable<WorkspaceNovel>>(novelId === null ? MISSING : LOADING);

  const reloadNovel = useCallback(async () => {
    if (novelId === null) return;
    try {
      const row = await getNovel(novelId);
      setNovel(row === null ? MISSING : ready(toWorkspaceNovel(row)));
    } catch (error) {
      // An id that is not a number cannot name a novel; say so rather than spin forever.
      console.error("Error loading novel:", error);
      setNovel((shown) => (shown.state === "loading" ? MISSING : shown));
    }
  }, [novelId]);

  const { chapters, setChapters, reloadChapters } = useChapterHeadings(novelId);

  useEffect(() => {
    void reloadNovel();
    void reloadChapters();
  }, [reloadNovel, reloadChapters]);

  const replaceChapter = useCallback((changed: Chapter) => {
    setChapters((list) => list && list.map((chapter) => (chapter.id === changed.id ? { ...chapter, ...changed } : chapter)));
  }, []);

  return { novel, chapters, reloadNovel, reloadChapters, replaceChapter };
}
