// The novel's cast: its own characters and those of other books linked to it.
import { useEffect, useState } from "react";
import type { Character } from "@/data/records";
import { getCharactersOfBooks } from "@/data/stores/characters";
import { logFailure } from "@/frame/failures";

export function useNovelCast(novelId: number): Character[] {
  const [cast, setCast] = useState<Character[]>([]);
  useEffect(() => {
    let gone = false;
    getCharactersOfBooks([novelId]).then(
      (found) => {
        if (!gone) setCast(found);
      },
      logFailure("Error loading cast:"),
    );
    return () => {
      gone = true;
    };
  }, [novelId]);
  return cast;
}
