// Fallback store: every kind of record that belongs to books (characters and the encyclopedia), one
// pattern for all, typed by the record the kind holds.
import type { RecordKind } from "../kinds";
import type { Draft, Shared } from "../records";
import { joinAcrossNovels } from "./library";
import { deleteFromList, saveInList, updateInList, type StoredRecord } from "./lists";
import { belongsTo } from "./membership";
import { readList } from "./storage";

export interface FallbackKindStore<T> {
  /** The records of every novel that belong to this one (home book, or shared into it). */
  getForNovel(novelId: unknown): Array<T & { novel_title: string }>;
  /** The records whose home book this is. */
  getOwn(novelId: unknown): T[];
  save(novelId: unknown, record: Draft<T>): T;
  update(novelId: unknown, id: unknown, changes: Draft<T>): T | null;
  remove(novelId: unknown, id: unknown): void;
  getAll(): Array<T & { novel_title: string }>;
}

export function fallbackKindStore<T extends StoredRecord & Partial<Shared>>(kind: RecordKind): FallbackKindStore<T> {
  const keyOf = (novelId: unknown) => kind.keyPrefix + String(novelId);
  const getAll = () => joinAcrossNovels<T>(keyOf);
  return {
    getAll,
    getForNovel: (novelId) => getAll().filter((record) => belongsTo(record, [novelId])),
    getOwn: (novelId) => readList<T>(keyOf(novelId)),
    save: (novelId, record) => saveInList<T>(keyOf(novelId), novelId, record, { defaults: kind.defaults, metadataAsText: true }),
    update: (novelId, id, changes) => updateInList<T>(keyOf(novelId), id, changes, { metadataAsText: true }),
    remove: (novelId, id) => deleteFromList(keyOf(novelId), id),
  };
}
