// What the chapter list does to chapters: create (and open), archive toggle, delete, export.
import { useCallback, useRef } from "react";
import type { Chapter } from "@/data/records";
import { deleteChapter, getChapter, saveChapter, setChapterStatus } from "@/data/stores/chapters";
import type { ChapterFormat } from "@/export";
import { exportChapterOnDemand } from "../shared/exportOnDemand";
import { useModals } from "@/frame/modals/ModalProvider";
import { DELETE_CHAPTER_CONFIRMATION, nextOrderIndex, toggledChapterStatus } from "./chapterRules";
import { logFailure } from "@/frame/failures";

export interface ChapterActions {
  /** Creates the chapter with the next number, opens it, then reads the list again. */
  create: (title: string) => Promise<void>;
  toggleArchive: (chapter: Chapter) => Promise<void>;
  /** Asks first; `onDeleted` runs once the chapter is gone. */
  askDelete: (chapter: Chapter, onDeleted: () => void) => void;
  exportAs: (chapter: Chapter, format: ChapterFormat) => Promise<void>;
}

interface ChapterActionsInput {
  novel: { id: number; title: string };
  /** The loaded list: its length numbers the next chapter. */
  chapters: readonly Chapter[] | null;
  openChapter: (chapter: Chapter) => void;
  reloadChapters: () => Promise<void>;
}

export function useChapterActions({ novel, chapters, openChapter, reloadChapters }: ChapterActionsInput): ChapterActions {
  const { openConfirmation, showToast } = useModals();
  const creating = useRef(false);

  const create = useCallback(
    async (title: string) => {
      // A second click while the first chapter is being made would give both the same number.
      if (chapters === null || creating.current) return;
      creating.current = true;
      try {
        const stored = await saveChapter(novel.id, {
          title,
          content: "",
          summary: "",
          objective: "",
          location: "",
          characters: "[]",
          order_index: nextOrderIndex(chapters),
          metadata: "{}",
          word_count: 0,
        });
        openChapter({ ...stored, characters: [], metadata: {} });
        await reloadChapters();
      } finally {
        creating.current = false;
      }
    },
    [novel.id, chapters, openChapter, reloadChapters],
  );

  const toggleArchive = useCallback(
    async (chapter: Chapter) => {
      await setChapterStatus(novel.id, chapter.id, toggledChapterStatus(chapter.status));
      await reloadChapters();
    },
    [novel.id, reloadChapters],
  );

  const askDelete = useCallback(
    (chapter: Chapter, onDeleted: () => void) => {
      openConfirmation({
        ...DELETE_CHAPTER_CONFIRMATION,
        type: "danger",
        onConfirm: () => {
          void deleteChapter(novel.id, chapter.id)
            .then(() => {
              onDeleted();
              return reloadChapters();
            })
            .catch(logFailure("Error deleting chapter:"));
        },
      });
    },
    [novel.id, openConfirmation, reloadChapters],
  );

  const exportAs = useCallback(
    async (chapter: Chapter, format: ChapterFormat) => {
      const readChapter = async () => {
        const full = await getChapter(novel.id, chapter.id);
        return full && { title: full.title ?? "", content: full.content ?? "", order_index: full.order_index ?? null, word_count: full.word_count ?? 0 };
      };
      await exportChapterOnDemand(novel.title, readChapter, format, showToast);
    },
    [novel.id, novel.title, showToast],
  );

  return { create, toggleArchive, askDelete, exportAs };
}
