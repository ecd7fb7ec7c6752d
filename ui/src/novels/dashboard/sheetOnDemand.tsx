// The character sheet brings the characters subsystem (the sheet, the picture cropper): the start page loads
// it the first time the writer opens a character from it, so its first paint and its memory go without.
import { lazy, Suspense, useState } from "react";
import type { CharacterSheetProps } from "@/characters";

const LazyCharacterSheet = lazy(async () => ({ default: (await import("@/characters")).CharacterSheet }));

/** The sheet, loaded the first time it opens and kept afterwards (so it can animate out). */
export function CharacterSheetOnDemand(props: CharacterSheetProps) {
  const [wanted, setWanted] = useState(props.isOpen);
  if (props.isOpen && !wanted) setWanted(true);
  if (!wanted) return null;
  return (
    <Suspense fallback={null}>
      <LazyCharacterSheet {...props} />
    </Suspense>
  );
}
