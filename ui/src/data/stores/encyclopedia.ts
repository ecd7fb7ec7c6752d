// The operations every encyclopedia kind offers, written once for both stores. Each kind module
// (locations.ts, items.ts, …) names them; a kind that needs more adds it beside them in the same shape.
import { fallbackKinds } from "../fallback/mockStorage";
import { belongsTo } from "../fallback/membership";
import type { Database } from "../database";
import { toRowId, type Id } from "../ids";
import type { EncyclopediaKind } from "../kinds";
import type { Draft, EncyclopediaEntry } from "../records";
import { deleteRow, membershipCondition, saveRow, Touch, updateAndRead } from "../sql";
import { TABLE_COLUMNS } from "../tables";
import { onStore } from "./seam";

export type WithNovelTitle<T> = T & { novel_title: string };

export interface KindStore<T extends EncyclopediaEntry> {
  /** The entries that belong to the novel: its own and those shared into it. */
  getForNovel(novelId: Id): Promise<T[]>;
  /** The entries that belong to any of the books. */
  getForBooks(novelIds: readonly Id[]): Promise<T[]>;
  /** Every entry of every existing novel, novel by novel, with its novel's title. */
  getAll(): Promise<Array<WithNovelTitle<T>>>;
  /** A new entry (no `id`) goes under the novel; one with an id is written. Gives the stored entry. */
  save(novelId: Id, entry: Draft<T>): Promise<T>;
  /** Writes the given fields; null when there is no such entry (in the fallback store: in that novel's list). */
  update(novelId: Id, id: Id, changes: Draft<T>): Promise<T | null>;
  remove(novelId: Id, id: Id): Promise<void>;
}

/**
 * What a new row gets in the database for the fields it lacks: empty text for text columns, "{}" for
 * `metadata`, "[]" for `secondary_novels`, then the kind's own defaults (null parents, …).
 */
function insertDefaults(kind: EncyclopediaKind): Record<string, unknown> {
  const defaults: Record<string, unknown> = {};
  for (const column of TABLE_COLUMNS[kind.table] as readonly string[]) {
    if (["id", "novel_id", "created_at", "updated_at", "parent_id"].includes(column)) continue;
    defaults[column] = "";
  }
  return { ...defaults, metadata: "{}", secondary_novels: "[]", ...kind.defaults };
}

export function kindStore<T extends EncyclopediaEntry>(kind: EncyclopediaKind): KindStore<T> {
  const fallback = fallbackKinds[kind.table];
  const table = kind.table;
  const newRowDefaults = insertDefaults(kind);

  const selectForBooks = (db: Database, ids: readonly number[]) =>
    db.select(`SELECT * FROM ${table} WHERE ${membershipCondition(ids)} ORDER BY id`, ids) as Promise<T[]>;

  const getForBooks = async (novelIds: readonly Id[]): Promise<T[]> => {
    const ids = novelIds.map(toRowId);
    if (ids.length === 0) return [];
    return onStore({
      db: (db) => selectForBooks(db, ids),
      fallback: () => fallback.getAll().filter((entry) => belongsTo(entry, ids)) as unknown as T[],
    });
  };

  return {
    getForBooks,
    getForNovel: (novelId) => getForBooks([novelId]),
    getAll: () =>
      onStore({
        db: (db) =>
          db.select(
            `SELECT e.*, n.title AS novel_title FROM ${table} AS e JOIN novels AS n ON n.id = e.novel_id ORDER BY n.id, e.id`,
          ) as Promise<Array<WithNovelTitle<T>>>,
        fallback: () => fallback.getAll() as Array<WithNovelTitle<T>>,
      }),
    save: (novelId, entry) =>
      onStore({
        db: (db) =>
          saveRow<T>(db, table, entry, {
            fixed: { novel_id: toRowId(novelId) },
            insertDefaults: newRowDefaults,
            touch: Touch.No,
          }),
        fallback: () => fallback.save(novelId, entry) as T,
      }),
    update: (novelId, id, changes) =>
      onStore({
        db: (db) => updateAndRead<T>(db, table, toRowId(id), changes, Touch.No),
        fallback: () => fallback.update(novelId, id, changes) as T | null,
      }),
    remove: (novelId, id) =>
      onStore({
        db: (db) => deleteRow(db, table, toRowId(id)),
        fallback: () => fallback.remove(novelId, id),
      }),
  };

}
