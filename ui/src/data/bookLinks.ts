// Linking a book to a world shares every entity of the world with it; unlinking takes it out of every
// entity's further books. The rule for one record, the same on both stores.
import { sameId } from "./ids";

/**
 * A `secondary_novels` value read strictly: empty means none, a list is used as it is, a text must be the
 * JSON of a list. Anything else throws (the linking pass leaves such a record alone rather than guess).
 */
export function strictSecondaryNovels(value: unknown): unknown[] {
  if (value === undefined || value === null || value === "") return [];
  if (Array.isArray(value)) return value;
  if (typeof value !== "string") throw new Error("secondary_novels is not a list");
  const parsed: unknown = JSON.parse(value);
  if (!Array.isArray(parsed)) throw new Error("secondary_novels is not a list");
  return parsed;
}

/**
 * The further books of a record after `book` was linked to the world (appended unless the record is
 * already in it, as its home or a further book) or unlinked (every mention removed).
 */
export function secondaryAfterLink(list: readonly unknown[], home: unknown, book: number, linked: boolean): unknown[] {
  if (!linked) return list.filter((id) => !sameId(id, book));
  if (sameId(home, book) || list.some((id) => sameId(id, book))) return [...list];
  return [...list, book];
}
