// Which character the sheet shows, whether it is open, and the novel the record was stored under (a save
// that changes the character's novel has to know the old one). Every page that opens the sheet keeps this.
import { useCallback, useState } from "react";
import type { Character } from "@/data/records";
import type { CharacterDraft } from "./sheetRules";

interface Shown {
  character: CharacterDraft;
  storedNovelId: number | null;
}

const storedNovelOf = (character: CharacterDraft): number | null => (character.id === undefined ? null : (character.novel_id ?? null));

export function useSheetOpening() {
  const [shown, setShown] = useState<Shown>({ character: {}, storedNovelId: null });
  const [isOpen, setOpen] = useState(false);

  const open = useCallback((character: CharacterDraft) => {
    setShown({ character, storedNovelId: storedNovelOf(character) });
    setOpen(true);
  }, []);
  const close = useCallback(() => setOpen(false), []);
  /** After a save the sheet goes on with the record as stored. */
  const showStored = useCallback((stored: Character) => setShown({ character: stored, storedNovelId: stored.novel_id ?? null }), []);

  return { isOpen, character: shown.character, storedNovelId: shown.storedNovelId, open, close, showStored };
}
