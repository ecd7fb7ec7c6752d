// The overview's data: the novel with its chapter count and words, every novel (for the saga cast), the
// saga's novel ids and the chapter list; and the novel-level actions the workspace offers too.
import { useCallback, useEffect, useState } from "react";
import { sameId } from "@/data/ids";
import type { Chapter, Novel, NovelStatus } from "@/data/records";
import { deleteNovel, getNovelsWithCounts, setNovelStatus } from "@/data/stores/novels";
import { LOADING, MISSING, ready, type Loadable } from "@/frame/states/loadable";
import { useChapterHeadings } from "../chapters/useChapterHeadings";
import { toWorkspaceNovel, type WorkspaceNovel } from "../workspace/workspaceRules";
import { sagaNovelIds } from "./overviewRules";

export interface OverviewNovel extends WorkspaceNovel {
  chapter_count: number;
  total_word_count: number;
}

export interface Overview {
  novel: Loadable<OverviewNovel>;
  allNovels: Array<{ id: number; title: string; saga?: string | null }>;
  sagaIds: number[];
  chapters: Chapter[] | null;
  reload: () => Promise<void>;
  reloadChapters: () => Promise<void>;
  setStatus: (status: NovelStatus) => Promise<void>;
  remove: () => Promise<void>;
}

export function useNovelOverview(id: string | null): Overview {
  const [novel, setNovel] = useState<Loadable<OverviewNovel>>(id === null ? MISSING : LOADING);
  const [allNovels, setAllNovels] = useState<Overview["allNovels"]>([]);

  const reload = useCallback(async () => {
    if (id === null) return;
    try {
      const rows = [...(await getNovelsWithCounts())].sort((a, b) => a.id - b.id);
      const row = rows.find((candidate) => sameId(candidate.id, id));
      setAllNovels(rows.map((entry: Novel) => ({ ...entry, title: entry.title ?? "" })));
      setNovel(row === undefined ? MISSING : ready({ ...toWorkspaceNovel(row), chapter_count: row.chapter_count, total_word_count: row.total_word_count }));
    } catch (error) {
      console.error("Error loading novel:", error);
      setNovel((shown) => (shown.state === "loading" ? MISSING : shown));
    }
  }, [id]);

  const novelId = novel.state === "ready" ? novel.value.id : null;
  const { chapters, reloadChapters } = useChapterHeadings(novelId);

  useEffect(() => {
    void reload();
  }, [reload]);
  useEffect(() => {
    void reloadChapters();
  }, [reloadChapters]);

  const setStatus = useCallback(
    async (status: NovelStatus) => {
      if (novelId === null) return;
      await setNovelStatus(novelId, status);
      await reload();
    },
    [novelId, reload],
  );
  const remove = useCallback(async () => {
    if (novelId !== null) await deleteNovel(novelId);
  }, [novelId]);

  const sagaIds = novel.state === "ready" ? sagaNovelIds(novel.value, allNovels) : [];
  return { novel, allNovels, sagaIds, chapters, reload, reloadChapters, setStatus, remove };
}
