import { sameId } from "../ids";
import { safeParse } from "../safeParse";
import type { Shared } from "../records";

/** The further books a record lists in `secondary_novels` (a list, or the JSON text of one). */
export function secondaryNovels(record: Partial<Shared>): unknown[] {
  const list = safeParse<unknown>(record.secondary_novels, []);
  return Array.isArray(list) ? list : [];
}

/** A record belongs to a set of books when its home book or one of its further books is in the set. */
export function belongsTo(record: Partial<Shared>, novelIds: readonly unknown[]): boolean {
  const inSet = (id: unknown) => novelIds.some((novelId) => sameId(novelId, id));
  return inSet(record.novel_id) || secondaryNovels(record).some(inSet);
}
