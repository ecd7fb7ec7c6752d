// Novels: the library's records.
import { mockStorage } from "../fallback/mockStorage";
import { sameId, toRowId, type Id } from "../ids";
import type { Draft, Novel, NovelStatus } from "../records";
import { metadataObject } from "../characterMetadata";
import { safeParse } from "../safeParse";
import { deleteRow, insertRow, selectRow, Touch, updateAndRead, updateRow } from "../sql";
import { onStore } from "./seam";

/** Every novel, oldest first. */
export function getNovels(): Promise<Novel[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM novels ORDER BY id") as Promise<Novel[]>,
    fallback: () => mockStorage.getNovels(),
  });
}

/** Every novel, the most recently changed first (the fallback store counts a never-changed novel from its creation). */
export function getNovelsByLastChange(): Promise<Novel[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM novels ORDER BY updated_at DESC, id DESC") as Promise<Novel[]>,
    fallback: () => {
      const stamp = (novel: Novel) => novel.updated_at ?? novel.created_at ?? "";
      return [...mockStorage.getNovels()].reverse().sort((a, b) => (stamp(a) < stamp(b) ? 1 : stamp(a) > stamp(b) ? -1 : 0));
    },
  });
}

/**
 * Sets one key of a novel's `metadata` object (read afresh, the rest kept) and writes the column alone.
 * A stored metadata text that is not an object is refused rather than written over.
 */
export function setNovelMetadataEntry(id: Id, key: string, value: unknown): Promise<Novel | null> {
  const withEntry = (novel: Novel) => {
    const metadata = metadataObject(novel.metadata);
    if (metadata === null) throw new Error(`novel ${String(novel.id)} has unreadable metadata`);
    return JSON.stringify({ ...metadata, [key]: value });
  };
  return onStore({
    db: async (db) => {
      const novel = await selectRow<Novel>(db, "novels", toRowId(id));
      if (novel === null) return null;
      return updateAndRead<Novel>(db, "novels", novel.id, { metadata: withEntry(novel) }, Touch.No);
    },
    fallback: () => {
      const novel = mockStorage.getNovels().find((stored) => sameId(stored.id, id));
      return novel === undefined ? null : mockStorage.updateNovel(id, { metadata: withEntry(novel) });
    },
  });
}

export function getNovel(id: Id): Promise<Novel | null> {
  return onStore({
    db: (db) => selectRow<Novel>(db, "novels", toRowId(id)),
    fallback: () => mockStorage.getNovels().find((novel) => sameId(novel.id, id)) ?? null,
  });
}

/** Creates a novel (categories and tags default to empty lists); gives the stored record. */
export function saveNovel(data: Draft<Novel>): Promise<Novel> {
  return onStore({
    db: async (db) => {
      const id = await insertRow(db, "novels", { ...data, categories: data.categories ?? [], tags: data.tags ?? [] });
      const novel = await selectRow<Novel>(db, "novels", id);
      if (novel === null) throw new Error(`novel ${id} vanished after its insert`);
      return novel;
    },
    fallback: () => mockStorage.saveNovel(data),
  });
}

/** Writes the given fields and refreshes `updated_at`; null when there is no such novel. */
export function updateNovel(id: Id, changes: Draft<Novel>): Promise<Novel | null> {
  return onStore({
    db: (db) => updateAndRead<Novel>(db, "novels", toRowId(id), changes, Touch.UpdatedAt),
    fallback: () => mockStorage.updateNovel(id, changes),
  });
}

/** Deletes the novel; its chapters, versions, characters and encyclopedia entries go with it. */
export function deleteNovel(id: Id): Promise<void> {
  return onStore({
    db: (db) => deleteRow(db, "novels", toRowId(id)),
    fallback: () => mockStorage.deleteNovel(id),
  });
}

/** The names of the existing sagas, each once; a blank saga means none and is left out. */
export function getSagaNames(): Promise<string[]> {
  return onStore({
    db: async (db) => {
      const rows = await db.select<{ saga: string }>(
        "SELECT DISTINCT saga FROM novels WHERE saga IS NOT NULL AND trim(saga) <> '' ORDER BY saga",
      );
      return rows.map((row) => row.saga);
    },
    fallback: () => {
      const names = mockStorage.getNovels().map((novel) => novel.saga);
      return [...new Set(names.filter((saga): saga is string => typeof saga === "string" && saga.trim() !== ""))].sort();
    },
  });
}

/** A novel as the library lists it: the row with the number of its chapters and their words. */
export interface NovelWithCounts extends Novel {
  chapter_count: number;
  total_word_count: number;
}

/** The library's list: every novel with its chapter and word counts, highest id first. */
export function getNovelsWithCounts(): Promise<NovelWithCounts[]> {
  return onStore({
    db: async (db) => {
      // One grouped pass over chapters instead of two sub-queries per novel.
      const rows = await db.select(
        `SELECT n.*, COALESCE(c.chapter_count, 0) AS chapter_count, COALESCE(c.total_word_count, 0) AS total_word_count
         FROM novels n
         LEFT JOIN (SELECT novel_id, COUNT(*) AS chapter_count, SUM(COALESCE(word_count, 0)) AS total_word_count
                    FROM chapters GROUP BY novel_id) c ON c.novel_id = n.id
         ORDER BY n.id DESC`,
      );
      return rows.map((row) => withCounts(row as Novel, row.chapter_count, row.total_word_count));
    },
    fallback: () =>
      mockStorage
        .getNovels()
        .map((novel) => {
          const chapters = mockStorage.getChapters(novel.id);
          const words = chapters.reduce((sum, chapter) => sum + (Number(chapter.word_count) || 0), 0);
          return withCounts(novel, chapters.length, words);
        })
        .sort((a, b) => Number(b.id) - Number(a.id)),
  });
}

function withCounts(novel: Novel, chapters: unknown, words: unknown): NovelWithCounts {
  return { ...novel, chapter_count: Number(chapters) || 0, total_word_count: Number(words) || 0 };
}

/** Sets only the novel's `status`; nothing else of the novel changes. */
export function setNovelStatus(id: Id, status: NovelStatus): Promise<void> {
  return onStore({
    db: async (db) => {
      await updateRow(db, "novels", toRowId(id), { status }, Touch.No);
    },
    fallback: () => {
      mockStorage.updateNovel(id, { status });
    },
  });
}

/** The id and title of every novel, by title (as the database orders text). */
export function getNovelTitles(): Promise<Array<{ id: number; title: string }>> {
  return onStore({
    db: (db) => db.select<{ id: number; title: string }>("SELECT id, title FROM novels ORDER BY title"),
    fallback: () =>
      mockStorage
        .getNovels()
        .map((novel) => ({ id: novel.id, title: String(novel.title ?? "") }))
        .sort((a, b) => (a.title < b.title ? -1 : a.title > b.title ? 1 : 0)),
  });
}

// Only the `nodes` key of the board's data changes; a value that is not a JSON object starts again as one.
const SET_BOARD_NODES = `UPDATE novels SET
  plotting_data = json_set(CASE WHEN json_valid(plotting_data) AND json_type(plotting_data) = 'object' THEN plotting_data ELSE '{}' END,
                           '$.nodes', json($2))
  WHERE id = $1`;

/**
 * Stores the plot board's notes and character tokens as the `nodes` list of the novel's `plotting_data`.
 * The database keeps `updated_at`; the fallback store's update always stamps the record.
 */
export function saveBoardNodes(id: Id, nodes: readonly unknown[]): Promise<void> {
  return onStore({
    db: async (db) => {
      const result = await db.execute(SET_BOARD_NODES, [toRowId(id), JSON.stringify(nodes)]);
      if (result.rowsAffected === 0) throw new Error(`no novel ${String(id)}`);
    },
    fallback: () => {
      const current = mockStorage.getNovels().find((novel) => sameId(novel.id, id));
      if (current === undefined) throw new Error(`no novel ${String(id)}`);
      const data = safeParse<unknown>(current.plotting_data, {});
      const kept = typeof data === "object" && data !== null && !Array.isArray(data) ? data : {};
      mockStorage.updateNovel(id, { plotting_data: { ...kept, nodes } });
    },
  });
}
