// Fallback store: the seven encyclopedia kinds, all following one pattern.
import type { EncyclopediaKind } from "../kinds";
import type { Draft, EncyclopediaEntry } from "../records";
import { joinAcrossNovels } from "./library";
import { deleteFromList, saveInList, updateInList } from "./lists";
import { belongsTo } from "./membership";
import { readList } from "./storage";

export interface FallbackKindStore {
  /** The entries of every novel that belong to this one (home book, or shared into it). */
  getForNovel(novelId: unknown): Array<EncyclopediaEntry & { novel_title: string }>;
  getOwn(novelId: unknown): EncyclopediaEntry[];
  save(novelId: unknown, entry: Draft<EncyclopediaEntry>): EncyclopediaEntry;
  update(novelId: unknown, id: unknown, changes: Draft<EncyclopediaEntry>): EncyclopediaEntry | null;
  remove(novelId: unknown, id: unknown): void;
  getAll(): Array<EncyclopediaEntry & { novel_title: string }>;
}

export function fallbackKindStore(kind: EncyclopediaKind): FallbackKindStore {
  const keyOf = (novelId: unknown) => kind.keyPrefix + String(novelId);
  const getAll = () => joinAcrossNovels<EncyclopediaEntry>(keyOf);
  return {
    getAll,
    getForNovel: (novelId) => getAll().filter((entry) => belongsTo(entry, [novelId])),
    getOwn: (novelId) => readList<EncyclopediaEntry>(keyOf(novelId)),
    save: (novelId, entry) =>
      saveInList<EncyclopediaEntry>(keyOf(novelId), novelId, entry, { defaults: kind.defaults, metadataAsText: true }),
    update: (novelId, id, changes) =>
      updateInList<EncyclopediaEntry>(keyOf(novelId), id, changes, { metadataAsText: true }),
    remove: (novelId, id) => deleteFromList(keyOf(novelId), id),
  };
}
