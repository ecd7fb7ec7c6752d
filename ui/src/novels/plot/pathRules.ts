// Character paths: which chapter cards stay lit and which connections stand out for a chosen character.
import type { Chapter } from "@/data/records";
import { safeParse } from "@/data/safeParse";
import { sameId } from "@/data/ids";
import type { Connection } from "./boardRules";

/** The ids in the chapter's `characters` list; a list that cannot be read is empty. */
export function chapterCast(chapter: Pick<Chapter, "characters">): unknown[] {
  const list = safeParse<unknown>(chapter.characters, []);
  return Array.isArray(list) ? list : [];
}

/** Whether the chapter lists the character (ids compare as numbers, so 7 and "7" are one). */
export function isOnPath(chapter: Pick<Chapter, "characters">, characterId: unknown): boolean {
  return chapterCast(chapter).some((id) => sameId(id, characterId));
}

/**
 * The connections to highlight: those whose both ends are chapters that list the character. Connections
 * that touch a note or a token never are; without a character, none is.
 */
export function highlightedConnections(
  connections: readonly Pick<Connection, "id" | "source" | "target">[],
  chapters: readonly Pick<Chapter, "id" | "characters">[],
  characterId: unknown,
): ReadonlySet<string> {
  if (characterId === null || characterId === undefined) return new Set();
  const onPath = new Set(chapters.filter((chapter) => isOnPath(chapter, characterId)).map((chapter) => String(chapter.id)));
  return new Set(connections.filter((c) => onPath.has(c.source) && onPath.has(c.target)).map((c) => c.id));
}
