// The character sheet, with its radar chart and relationship map, is large: a page loads it the first
// time a sheet opens, not with the page itself. Once loaded it stays mounted, so it closes as before.
import { lazy, Suspense, useState } from "react";
import type { CharacterSheetProps } from "./CharacterSheet";

const Sheet = lazy(() => import("./CharacterSheet").then((module) => ({ default: module.CharacterSheet })));

export function LazyCharacterSheet(props: CharacterSheetProps) {
  const [wanted, setWanted] = useState(props.isOpen);
  if (props.isOpen && !wanted) setWanted(true);
  if (!wanted && !props.isOpen) return null;
  return (
    <Suspense fallback={null}>
      <Sheet {...props} />
    </Suspense>
  );
}
