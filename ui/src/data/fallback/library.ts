// Fallback store: novels and chapters (characters are a kind of record shared between books, see encyclopedia.ts).
import type { Chapter, Draft, Novel } from "../records";
import { sameId } from "../ids";
import { deleteFromList, saveInList, updateInList } from "./lists";
import { chaptersKey, charactersKey, NOVELS_KEY } from "./keys";
import { readList, removeKey, writeJson } from "./storage";
import { isoNow, newId } from "./stamps";

export function getNovels(): Novel[] {
  return readList<Novel>(NOVELS_KEY);
}

/** A new novel as the store keeps it, not yet written. */
export function novelRecord(data: Draft<Novel>): Novel {
  return {
    ...data,
    id: newId(),
    status: "active",
    created_at: isoNow(),
    categories: data.categories ?? [],
    tags: data.tags ?? [],
    language: data.language ?? "es-MX",
  } as Novel;
}

export function saveNovel(data: Draft<Novel>): Novel {
  const novel = novelRecord(data);
  const novels = getNovels();
  novels.push(novel);
  writeJson(NOVELS_KEY, novels);
  return novel;
}

export function updateNovel(id: unknown, changes: Draft<Novel>): Novel | null {
  return updateInList<Novel>(NOVELS_KEY, id, changes);
}

/** Removes the novel with its chapter list and its character list. */
export function deleteNovel(id: unknown): void {
  writeJson(
    NOVELS_KEY,
    getNovels().filter((novel) => !sameId(novel.id, id)),
  );
  removeKey(chaptersKey(id));
  removeKey(charactersKey(id));
}

export function getChapters(novelId: unknown): Chapter[] {
  return readList<Chapter>(chaptersKey(novelId));
}

/** How a chapter is saved: a draft with an empty summary unless given, its metadata as text. */
export const CHAPTER_SAVE = { defaults: { status: "draft", summary: "" }, metadataAsText: true } as const;

export function saveChapter(novelId: unknown, chapter: Draft<Chapter>): Chapter {
  return saveInList<Chapter>(chaptersKey(novelId), novelId, chapter, CHAPTER_SAVE);
}

export function deleteChapter(novelId: unknown, id: unknown): void {
  deleteFromList(chaptersKey(novelId), id);
}

/**
 * Every novel's own list of a kind, in the order of the novel list, each record with its novel's title.
 * Lists under keys of novels that no longer exist are not seen.
 */
export function joinAcrossNovels<T>(keyOf: (novelId: unknown) => string): Array<T & { novel_title: string }> {
  return getNovels().flatMap((novel) =>
    readList<T>(keyOf(novel.id)).map((record) => ({ ...record, novel_title: novel.title })),
  );
}
