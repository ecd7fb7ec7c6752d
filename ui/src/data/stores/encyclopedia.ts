// The operations every kind of record shared between books offers (characters and the seven
// encyclopedia kinds), written once for both stores. Each kind module (characters.ts, locations.ts, …)
// names them; a kind that needs more adds it beside them in the same shape.
import { fallbackKindStore } from "../fallback/encyclopedia";
import { belongsTo } from "../fallback/membership";
import type { Database } from "../database";
import { sameId, toRowId, type Id } from "../ids";
import { NewRowColumns, type RecordKind } from "../kinds";
import type { Draft, Shared } from "../records";
import { deleteRow, membershipCondition, saveRow, selectRow, Touch, updateAndRead } from "../sql";
import { TABLE_COLUMNS } from "../tables";
import { onStore } from "./seam";

export type WithNovelTitle<T> = T & { novel_title: string };

type SharedRecord = Record<string, unknown> & Shared & { id: number };

export interface KindStore<T extends SharedRecord> {
  /** The records that belong to the novel: its own and those shared into it. */
  getForNovel(novelId: Id): Promise<T[]>;
  /** The records that belong to any of the books, in table order. */
  getForBooks(novelIds: readonly Id[]): Promise<T[]>;
  /** The same, by name (a timeline event's title) in the database's text order, then by id. */
  getForBooksByName(novelIds: readonly Id[]): Promise<T[]>;
  /** The records whose home book is the novel. */
  getOwn(novelId: Id): Promise<T[]>;
  /** Every record of every existing novel, novel by novel, with its novel's title. */
  getAll(): Promise<Array<WithNovelTitle<T>>>;
  /** One record by id (the fallback store looks in the novel's own list first); null when there is none. */
  getOne(novelId: Id | null, id: Id): Promise<T | null>;
  /** A new record (no `id`) goes under the novel; one with an id is written (its `updated_at` stays). Gives the stored record. */
  save(novelId: Id, record: Draft<T>): Promise<T>;
  /** Writes the given fields; null when there is no such record (in the fallback store: in that novel's list). */
  update(novelId: Id, id: Id, changes: Draft<T>): Promise<T | null>;
  remove(novelId: Id, id: Id): Promise<void>;
}

/** What a new row gets in the database for the fields it lacks, before the kind's own defaults. */
function insertDefaults(kind: RecordKind): Record<string, unknown> {
  if (kind.newRow === NewRowColumns.TableDefaults) return { ...kind.defaults };
  const defaults: Record<string, unknown> = {};
  for (const column of TABLE_COLUMNS[kind.table] as readonly string[]) {
    if (["id", "novel_id", "created_at", "updated_at", "parent_id"].includes(column)) continue;
    defaults[column] = "";
  }
  return { ...defaults, metadata: "{}", secondary_novels: "[]", ...kind.defaults };
}

/** Like SQLite's default text order: no name first, then by code unit; equal names by id. */
function byName<T extends SharedRecord>(records: T[], column: string): T[] {
  const nameOf = (record: T) => {
    const value = record[column];
    return value === undefined || value === null ? null : String(value);
  };
  return [...records].sort((a, b) => {
    const x = nameOf(a);
    const y = nameOf(b);
    if (x !== y) {
      if (x === null) return -1;
      if (y === null) return 1;
      return x < y ? -1 : 1;
    }
    return Number(a.id) - Number(b.id);
  });
}

export function kindStore<T extends SharedRecord>(kind: RecordKind): KindStore<T> {
  const fallback = fallbackKindStore<T>(kind);
  const table = kind.table;
  const newRowDefaults = insertDefaults(kind);

  const selectForBooks = (db: Database, ids: readonly number[]) =>
    db.select(`SELECT * FROM ${table} WHERE ${membershipCondition(ids)} ORDER BY id`, ids) as Promise<T[]>;

  const getForBooks = async (novelIds: readonly Id[]): Promise<T[]> => {
    const ids = novelIds.map(toRowId);
    if (ids.length === 0) return [];
    return onStore({
      db: (db) => selectForBooks(db, ids),
      fallback: () => fallback.getAll().filter((record) => belongsTo(record, ids)),
    });
  };

  const getForBooksByName = async (novelIds: readonly Id[]): Promise<T[]> => {
    const ids = novelIds.map(toRowId);
    if (ids.length === 0) return [];
    const name = kind.nameColumn;
    return onStore({
      db: (db) => db.select(`SELECT * FROM ${table} WHERE ${membershipCondition(ids)} ORDER BY ${name}, id`, ids) as Promise<T[]>,
      fallback: () => byName(fallback.getAll().filter((record) => belongsTo(record, ids)), name),
    });
  };

  return {
    getForBooks,
    getForBooksByName,
    getForNovel: (novelId) => getForBooks([novelId]),
    getOwn: (novelId) =>
      onStore({
        db: (db) => db.select(`SELECT * FROM ${table} WHERE novel_id = $1 ORDER BY id`, [toRowId(novelId)]) as Promise<T[]>,
        fallback: () => fallback.getOwn(novelId),
      }),
    getOne: (novelId, id) =>
      onStore({
        db: (db) => selectRow<T>(db, table, toRowId(id)),
        fallback: () =>
          (novelId === null ? undefined : fallback.getOwn(novelId).find((record) => sameId(record.id, id))) ??
          fallback.getAll().find((record) => sameId(record.id, id)) ??
          null,
      }),
    getAll: () =>
      onStore({
        db: (db) =>
          db.select(
            `SELECT e.*, n.title AS novel_title FROM ${table} AS e JOIN novels AS n ON n.id = e.novel_id ORDER BY n.id, e.id`,
          ) as Promise<Array<WithNovelTitle<T>>>,
        fallback: () => fallback.getAll(),
      }),
    save: (novelId, record) =>
      onStore({
        db: (db) =>
          saveRow<T>(db, table, record, {
            fixed: { novel_id: toRowId(novelId) },
            insertDefaults: newRowDefaults,
            touch: Touch.No,
          }),
        fallback: () => fallback.save(novelId, record),
      }),
    update: (novelId, id, changes) =>
      onStore({
        db: (db) => updateAndRead<T>(db, table, toRowId(id), changes, Touch.No),
        fallback: () => fallback.update(novelId, id, changes),
      }),
    remove: (novelId, id) =>
      onStore({
        db: (db) => deleteRow(db, table, toRowId(id)),
        fallback: () => fallback.remove(novelId, id),
      }),
  };
}
