// Chapters of a novel.
import { mockStorage } from "../fallback/mockStorage";
import { sameId, toRowId, type Id } from "../ids";
import type { Chapter, Draft } from "../records";
import { deleteRow, saveRow, Touch, updateAndRead, updateRow } from "../sql";
import { onStore } from "./seam";

/** The novel's chapters: by `order_index` in the database (ties in creation order), as stored otherwise. */
export function getChapters(novelId: Id): Promise<Chapter[]> {
  return onStore({
    db: (db) =>
      db.select("SELECT * FROM chapters WHERE novel_id = $1 ORDER BY order_index, id", [
        toRowId(novelId),
      ]) as Promise<Chapter[]>,
    fallback: () => mockStorage.getChapters(novelId),
  });
}

/** A chapter without `id` is created in the novel, one with an id is written; gives the stored record. */
export function saveChapter(novelId: Id, chapter: Draft<Chapter>): Promise<Chapter> {
  return onStore({
    db: (db) =>
      saveRow<Chapter>(db, "chapters", chapter, {
        fixed: { novel_id: toRowId(novelId) },
        insertDefaults: { status: "draft", summary: "" },
        touch: Touch.UpdatedAt,
      }),
    fallback: () => mockStorage.saveChapter(novelId, chapter),
  });
}

/** Writes the given fields of one chapter and refreshes `updated_at`; null when there is no such chapter. */
export function updateChapter(novelId: Id, id: Id, changes: Draft<Chapter>): Promise<Chapter | null> {
  return onStore({
    db: (db) => updateAndRead<Chapter>(db, "chapters", toRowId(id), changes, Touch.UpdatedAt),
    fallback: () => {
      const current = mockStorage.getChapters(novelId).find((chapter) => sameId(chapter.id, id));
      return current === undefined ? null : mockStorage.saveChapter(novelId, { ...current, ...changes, id: current.id });
    },
  });
}

export function deleteChapter(novelId: Id, id: Id): Promise<void> {
  return onStore({
    db: (db) => deleteRow(db, "chapters", toRowId(id)),
    fallback: () => mockStorage.deleteChapter(novelId, id),
  });
}

/**
 * Sets only the chapter's `status`. The database keeps `updated_at` as it was; the fallback store's
 * update always stamps the record.
 */
export function setChapterStatus(novelId: Id, id: Id, status: string): Promise<void> {
  return onStore({
    db: async (db) => {
      await updateRow(db, "chapters", toRowId(id), { status }, Touch.No);
    },
    fallback: () => {
      const current = mockStorage.getChapters(novelId).find((chapter) => sameId(chapter.id, id));
      if (current !== undefined) mockStorage.saveChapter(novelId, { ...current, status });
    },
  });
}
