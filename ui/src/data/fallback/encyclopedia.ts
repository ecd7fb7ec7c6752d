// Fallback store: every kind of record that belongs to books (characters and the encyclopedia), one
// pattern for all, typed by the record the kind holds.
import { sameId } from "../ids";
import type { RecordKind } from "../kinds";
import type { Draft, Shared } from "../records";
import { getNovels, joinAcrossNovels } from "./library";
import { deleteFromList, saveInList, updateInList, type StoredRecord } from "./lists";
import { belongsTo } from "./membership";
import { readList, writeJson, type StorageWrite } from "./storage";

export interface FallbackKindStore<T> {
  /** The records of every novel that belong to this one (home book, or shared into it). */
  getForNovel(novelId: unknown): Array<T & { novel_title: string }>;
  /** The records whose home book this is. */
  getOwn(novelId: unknown): T[];
  /**
   * A record with an id that another novel's list holds (its home book changed) moves to this novel's
   * list, keeping its creation time; otherwise it is added or replaced in this novel's list.
   */
  save(novelId: unknown, record: Draft<T>): T;
  update(novelId: unknown, id: unknown, changes: Draft<T>): T | null;
  remove(novelId: unknown, id: unknown): void;
  getAll(): Array<T & { novel_title: string }>;
  /**
   * The novel's own list with every record passed through `change`, as the key and text to write; nothing
   * is written, so a caller can gather several lists and write them all or none (`writeAllOrNone`).
   */
  rewrittenOwn(novelId: unknown, change: (record: T) => T): StorageWrite;
}

export function fallbackKindStore<T extends StoredRecord & Partial<Shared>>(kind: RecordKind): FallbackKindStore<T> {
  const keyOf = (novelId: unknown) => kind.keyPrefix + String(novelId);
  const getAll = () => joinAcrossNovels<T>(keyOf);

  /** Takes the record out of any other novel's list; gives what was stored there. */
  const takeFromOtherNovels = (novelId: unknown, id: unknown): StoredRecord | undefined => {
    let found: StoredRecord | undefined;
    for (const novel of getNovels()) {
      if (sameId(novel.id, novelId)) continue;
      const list = readList<StoredRecord>(keyOf(novel.id));
      const index = list.findIndex((stored) => sameId(stored.id, id));
      if (index < 0) continue;
      found ??= list[index];
      list.splice(index, 1);
      writeJson(keyOf(novel.id), list);
    }
    return found;
  };

  return {
    getAll,
    getForNovel: (novelId) => getAll().filter((record) => belongsTo(record, [novelId])),
    getOwn: (novelId) => readList<T>(keyOf(novelId)),
    save: (novelId, record) => {
      let given: Record<string, unknown> = record;
      if (record.id !== undefined && record.id !== null && !readList<StoredRecord>(keyOf(novelId)).some((stored) => sameId(stored.id, record.id))) {
        const moved = takeFromOtherNovels(novelId, record.id);
        if (moved !== undefined) given = { ...record, created_at: record.created_at ?? moved.created_at };
      }
      return saveInList<T>(keyOf(novelId), novelId, given, { defaults: kind.defaults, metadataAsText: true });
    },
    update: (novelId, id, changes) => updateInList<T>(keyOf(novelId), id, changes, { metadataAsText: true }),
    remove: (novelId, id) => deleteFromList(keyOf(novelId), id),
    rewrittenOwn: (novelId, change) => ({ key: keyOf(novelId), text: JSON.stringify(readList<T>(keyOf(novelId)).map(change)) }),
  };
}
