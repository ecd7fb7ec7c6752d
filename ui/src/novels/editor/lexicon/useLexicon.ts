// The novel's lexicon as the editor uses it: the list, adding (with its toast) and deleting.
import { useCallback, useEffect, useMemo, useState } from "react";
import type { LexiconWord } from "@/data/records";
import { deleteLexicon, getLexicon, saveLexicon } from "@/data/stores/lexicon";
import { logFailure } from "@/frame/failures";

export type ToastKind = "success" | "error";

export interface Lexicon {
  entries: LexiconWord[];
  /** The words alone, a new list only when the entries change. */
  words: string[];
  add: (word: string) => Promise<void>;
  remove: (id: number) => Promise<void>;
}

export const addedMessage = (word: string) => `"${word}" agregada al lexicón`;

export function useLexicon(novelId: number, toast: (message: string, kind?: ToastKind) => void): Lexicon {
  const [entries, setEntries] = useState<LexiconWord[]>([]);

  const reload = useCallback(async () => {
    setEntries(await getLexicon(novelId));
  }, [novelId]);

  useEffect(() => {
    reload().catch(logFailure("Error loading lexicon:"));
  }, [reload]);

  const add = useCallback(
    async (text: string) => {
      const word = text.trim();
      if (word === "") return;
      try {
        await saveLexicon(novelId, { word, type: "fantasy" });
        await reload();
        toast(addedMessage(word), "success");
      } catch (error) {
        console.error("Error adding lexicon word:", error);
      }
    },
    [novelId, reload, toast],
  );

  const remove = useCallback(
    async (id: number) => {
      try {
        await deleteLexicon(novelId, id);
        await reload();
      } catch (error) {
        console.error("Error deleting lexicon word:", error);
      }
    },
    [novelId, reload],
  );

  const words = useMemo(() => entries.map((entry) => String(entry.word)), [entries]);
  return { entries, words, add, remove };
}
