// The notebook's own copy of the chapter's summary and notes, read when the chapter opens. Each keystroke
// is written at once, in order, without touching `updated_at`. It lives in the database only.
import { useEffect, useMemo, useRef, useState } from "react";
import { getChapterNotebook, writeChapterNotebook, type ChapterNotebook } from "@/data/stores/chapters";
import { writeQueue } from "../inOrder";
import { logFailure } from "@/frame/failures";

export interface Notebook {
  /** False while loading and without a database: the fields are then empty and cannot be changed. */
  available: boolean;
  summary: string;
  notes: string;
  setSummary: (text: string) => void;
  setNotes: (text: string) => void;
}

export function useNotebook(chapterId: number): Notebook {
  const [stored, setStored] = useState<ChapterNotebook | null>(null);
  const atOpening = useRef<Record<string, unknown>>({});
  const enqueue = useMemo(() => writeQueue("Error saving chapter notebook:"), [chapterId]);

  useEffect(() => {
    let gone = false;
    setStored(null);
    getChapterNotebook(chapterId).then(
      (notebook) => {
        if (gone || notebook === null) return;
        atOpening.current = notebook.metadata;
        setStored(notebook);
      },
      logFailure("Error loading chapter notebook:"),
    );
    return () => {
      gone = true;
    };
  }, [chapterId]);

  const scratchpad = stored?.metadata.scratchpad;
  return {
    available: stored !== null,
    summary: stored?.summary ?? "",
    notes: typeof scratchpad === "string" ? scratchpad : "",
    setSummary: (summary) => {
      setStored((current) => (current === null ? current : { ...current, summary }));
      void enqueue(() => writeChapterNotebook(chapterId, { summary }));
    },
    setNotes: (notes) => {
      const metadata = { ...atOpening.current, scratchpad: notes };
      setStored((current) => (current === null ? current : { ...current, metadata }));
      void enqueue(() => writeChapterNotebook(chapterId, { metadata }));
    },
  };
}
