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

export function saveNovel(data: Draft<Novel>): Novel {
  const novel = {
    ...data,
    id: newId(),
    status: "active",
    created_at: isoNow(),
    categories: data.categories ?? [],
    tags: data.tags ?? [],
    language: data.language ?? "es-MX",
  } as Novel;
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

export function saveChapter(novelId: unknown, chapter: Draft<Chapter>): Chapter {
  return saveInList<Chapter>(chaptersKey(novelId), novelId, chapter, {
    defaults: { status: "draft", summary: "" },
    metadataAsText: true,
  });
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
