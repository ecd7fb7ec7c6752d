// Opens a chapter for the editor: waits for an earlier editor's saves of it, reads it (taking up its
// rescue copy, see rescue.ts), and gives it with its saver and the one operation that writes its fields.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { getChapter, writeChapterFields } from "@/data/stores/chapters";
import { checkGoalReached, trackWritingActivity } from "@/data/stores/writingStats";
import type { Chapter } from "@/data/records";
import { ChapterSaver, type ChapterText } from "./chapterSaver";
import { writeQueue } from "./inOrder";
import { openChapter, type ChapterField, type OpenChapter, type UpdateChapterMetadata } from "./openChapter";
import { takeRescue } from "./rescue";
import { chapterWritten, registerSaver, settleChapter } from "./savers";

export type ChapterSession =
  | { state: "loading" }
  | { state: "missing" }
  | { state: "ready"; chapter: OpenChapter; saver: ChapterSaver; updateChapterMetadata: UpdateChapterMetadata };

export interface SessionCallbacks {
  /** The chapter as stored after a save or a field write, for the workspace's chapter list. */
  onChapterSaved?: (chapter: Chapter) => void;
  /** The shared toast. */
  showToast: (message: string, type: "success") => void;
}

export const goalMessage = (streak: number) => `¡Bravo! Objetivo diario alcanzado. Racha de ${streak} días.`;

export function useChapterSession(novelId: number, chapterId: number, callbacks: SessionCallbacks): ChapterSession {
  const [loaded, setLoaded] = useState<{ state: "loading" | "missing" } | { state: "ready"; saver: ChapterSaver }>({
    state: "loading",
  });
  const [chapter, setChapter] = useState<OpenChapter | null>(null);
  // Saves may finish after the editor has closed: they reach whatever callbacks were given last.
  const latest = useRef(callbacks);
  latest.current = callbacks;
  const current = useRef<OpenChapter | null>(null);

  const takeChapter = useCallback((next: OpenChapter) => {
    current.current = next;
    setChapter(next);
    latest.current.onChapterSaved?.(next);
  }, []);

  useEffect(() => {
    let gone = false;
    setLoaded({ state: "loading" });
    void (async () => {
      await settleChapter(novelId, chapterId);
      const record = await getChapter(novelId, chapterId);
      if (gone) return;
      const storedHtml = record === null ? null : (record.content ?? "");
      const rescue = takeRescue(novelId, chapterId, storedHtml);
      if (record === null || storedHtml === null) {
        setLoaded({ state: "missing" });
        return;
      }
      // A rescued text is an edit of the stored one: shown, then saved and counted like any edit.
      const opened = openChapter(rescue === null ? record : { ...record, content: rescue.html });
      current.current = opened;
      setChapter(opened);
      const saver = new ChapterSaver({
        savedWordCount: rescue?.countedWords ?? (Number(opened.word_count) || 0),
        storedHtml,
        target: {
          writeText: (text: ChapterText) =>
            writeChapterFields(novelId, chapterId, { content: text.html, word_count: text.wordCount }),
          trackWritingActivity,
          checkGoalReached,
        },
        events: {
          saved: (text) => {
            const base = current.current ?? opened;
            takeChapter({ ...base, content: text.html, word_count: text.wordCount });
            chapterWritten(novelId, chapterId);
          },
          goalReached: (streak) => latest.current.showToast(goalMessage(streak), "success"),
          failed: (error) => console.error("Error saving chapter:", error),
        },
      });
      registerSaver(novelId, chapterId, saver, rescue !== null);
      if (rescue !== null) saver.changed(() => ({ html: rescue.html, wordCount: rescue.wordCount }));
      setLoaded({ state: "ready", saver });
    })().catch((error: unknown) => {
      console.error("Error loading chapter:", error);
      if (!gone) setLoaded({ state: "missing" });
    });
    return () => {
      gone = true;
    };
  }, [novelId, chapterId, takeChapter]);

  const enqueue = useMemo(() => writeQueue("Error updating chapter:"), [novelId, chapterId]);

  const updateChapterMetadata = useCallback<UpdateChapterMetadata>(
    (field: ChapterField, value) => {
      const base = current.current;
      if (base === null) return;
      takeChapter({ ...base, [field]: value });
      void enqueue(() => writeChapterFields(novelId, chapterId, { [field]: value }));
    },
    [enqueue, novelId, chapterId, takeChapter],
  );

  if (loaded.state !== "ready" || chapter === null) return { state: loaded.state === "ready" ? "loading" : loaded.state };
  return { state: "ready", chapter, saver: loaded.saver, updateChapterMetadata };
}
