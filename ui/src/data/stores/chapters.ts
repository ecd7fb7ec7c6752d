// Chapters of a novel.
import { mockStorage } from "../fallback/mockStorage";
import { sameId, toRowId, type Id } from "../ids";
import type { Chapter, Draft } from "../records";
import { deleteRow, placeholders, saveRow, selectRow, Touch, updateAndRead, updateRow } from "../sql";
import { safeParse } from "../safeParse";
import { TABLE_COLUMNS } from "../tables";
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

const HEADING_COLUMNS = TABLE_COLUMNS.chapters.filter((column) => column !== "content").join(", ");

/**
 * The novel's chapters as lists show them: every field but `content`, which lists never need and which
 * weighs the most. Same order as `getChapters`.
 */
export function getChapterHeadings(novelId: Id): Promise<Chapter[]> {
  return onStore({
    db: (db) =>
      db.select(`SELECT ${HEADING_COLUMNS} FROM chapters WHERE novel_id = $1 ORDER BY order_index, id`, [
        toRowId(novelId),
      ]) as Promise<Chapter[]>,
    fallback: () => mockStorage.getChapters(novelId).map(({ content: _text, ...heading }) => heading as Chapter),
  });
}

/** Where a chapter stands and who is in its scene: what checks across a world's books need of it. */
export type ChapterCast = Pick<Chapter, "id" | "novel_id" | "title" | "order_index" | "characters">;

/** The scene characters of every chapter of the books (home book only), book by book in chapter order. */
export function getChapterCastsOfBooks(novelIds: readonly Id[]): Promise<ChapterCast[]> {
  const ids = novelIds.map(toRowId);
  if (ids.length === 0) return Promise.resolve([]);
  return onStore({
    db: (db) =>
      db.select(
        `SELECT id, novel_id, title, order_index, characters FROM chapters WHERE novel_id IN (${placeholders(ids.length)})
         ORDER BY novel_id, order_index, id`,
        ids,
      ) as Promise<ChapterCast[]>,
    fallback: () =>
      ids.flatMap((novelId) =>
        mockStorage.getChapters(novelId).map(({ id, novel_id, title, order_index, characters }) => ({ id, novel_id, title, order_index, characters })),
      ),
  });
}

/** One chapter of the novel; null when there is none. */
export function getChapter(novelId: Id, id: Id): Promise<Chapter | null> {
  return onStore({
    db: (db) => selectRow<Chapter>(db, "chapters", toRowId(id)),
    fallback: () => mockStorage.getChapters(novelId).find((chapter) => sameId(chapter.id, id)) ?? null,
  });
}

/**
 * Writes the given fields of one chapter and refreshes `updated_at`, without reading the row back: the
 * editor writes on every keystroke of a field and after every pause in the text. Lists and objects are
 * written as JSON text; the fallback store saves the whole updated record. A missing chapter is an error.
 */
export function writeChapterFields(novelId: Id, id: Id, changes: Draft<Chapter>): Promise<void> {
  return onStore({
    db: async (db) => {
      if (!(await updateRow(db, "chapters", toRowId(id), changes, Touch.UpdatedAt))) throw new Error(`no chapter ${String(id)}`);
    },
    fallback: () => {
      const current = mockStorage.getChapters(novelId).find((chapter) => sameId(chapter.id, id));
      if (current === undefined) throw new Error(`no chapter ${String(id)}`);
      mockStorage.saveChapter(novelId, { ...current, ...changes, id: current.id });
    },
  });
}

/** The chapter editor's notebook: the chapter's summary and its metadata object. */
export interface ChapterNotebook {
  summary: string;
  metadata: Record<string, unknown>;
}

/** The notebook is kept only in the database: without one this gives null. */
export function getChapterNotebook(id: Id): Promise<ChapterNotebook | null> {
  return onStore({
    db: async (db) => {
      const row = await db.select<{ summary: string | null; metadata: string | null }>(
        "SELECT summary, metadata FROM chapters WHERE id = $1",
        [toRowId(id)],
      );
      const found = row[0];
      if (found === undefined) return null;
      const metadata = safeParse<unknown>(found.metadata, {});
      return {
        summary: found.summary ?? "",
        metadata: typeof metadata === "object" && metadata !== null && !Array.isArray(metadata) ? (metadata as Record<string, unknown>) : {},
      };
    },
    fallback: () => null,
  });
}

/** Writes notebook fields without touching `updated_at`; false (nothing written) without a database. */
export function writeChapterNotebook(id: Id, changes: Partial<ChapterNotebook>): Promise<boolean> {
  return onStore({
    db: (db) => updateRow(db, "chapters", toRowId(id), changes, Touch.No),
    fallback: () => false,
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

/** A card's place on the plot board, in canvas units. */
export interface BoardPosition {
  x: number;
  y: number;
}

// Only the `position` key changes, inside the statement: metadata written meanwhile by the chapter's
// notebook is kept. Metadata that is not a JSON object cannot be read and starts again as one.
const SET_POSITION = `UPDATE chapters SET
  metadata = json_set(CASE WHEN json_valid(metadata) AND json_type(metadata) = 'object' THEN metadata ELSE '{}' END,
                      '$.position', json_object('x', $2, 'y', $3)),
  updated_at = CURRENT_TIMESTAMP
  WHERE id = $1`;

/**
 * Stores the places of chapter cards on the plot board (the `position` key of each chapter's metadata)
 * and refreshes their `updated_at`, all or none. A chapter that is not there is skipped.
 */
export function setChapterPositions(novelId: Id, moves: readonly { id: Id; position: BoardPosition }[]): Promise<void> {
  if (moves.some(({ position: { x, y } }) => !Number.isFinite(x) || !Number.isFinite(y))) {
    return Promise.reject(new Error("invalid board position"));
  }
  if (moves.length === 0) return Promise.resolve();
  return onStore({
    db: async (db) => {
      await db.transaction(moves.map(({ id, position }) => ({ sql: SET_POSITION, values: [toRowId(id), position.x, position.y] })));
    },
    fallback: () => {
      const chapters = mockStorage.getChapters(novelId);
      for (const { id, position } of moves) {
        const current = chapters.find((chapter) => sameId(chapter.id, id));
        if (current === undefined) continue;
        const metadata = safeParse<unknown>(current.metadata, {});
        const kept = typeof metadata === "object" && metadata !== null && !Array.isArray(metadata) ? metadata : {};
        mockStorage.saveChapter(novelId, { ...current, metadata: { ...kept, position: { x: position.x, y: position.y } } });
      }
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
