// A manuscript brought in from a file: its chapters into a new novel or after the open novel's own, with
// the characters, places and notes a writing program's project carries. All or nothing, in both stores.
import { mockStorage } from "../fallback/mockStorage";
import { CHAPTER_SAVE, getNovels, novelRecord } from "../fallback/library";
import { builtRecord, type StoredRecord } from "../fallback/lists";
import { chaptersKey, NOVELS_KEY, notesKey } from "../fallback/keys";
import { readList, writeAllOrNone, type StorageWrite } from "../fallback/storage";
import { sameId, toRowId, type Id } from "../ids";
import { CHARACTERS, LOCATIONS } from "../kinds";
import type { SqlStatement, SqlValue } from "../database";
import { onStore } from "./seam";

export interface ImportedChapterRow {
  title: string;
  /** The chapter's HTML as the chapter editor writes it. */
  content: string;
  word_count: number;
}

export interface ImportedCharacterRow {
  name: string;
  role: string;
  description: string;
  biography: string;
  /** The character metadata as JSON text. */
  metadata: string;
}

export interface ImportedLocationRow {
  name: string;
  type: string;
  description: string;
}

export interface ImportedNoteRow {
  title: string;
  content: string;
}

export type ImportTarget = { kind: "new"; title: string; description: string | null } | { kind: "append"; novelId: Id };

export interface ManuscriptImport {
  target: ImportTarget;
  chapters: readonly ImportedChapterRow[];
  characters?: readonly ImportedCharacterRow[];
  locations?: readonly ImportedLocationRow[];
  notes?: readonly ImportedNoteRow[];
}

// Inside the transaction the new novel's id is the one its insert just took (AUTOINCREMENT records it).
const NEW_NOVEL_ID = "(SELECT seq FROM sqlite_sequence WHERE name = 'novels')";

/** The statements of the whole import; `novel` is an SQL expression for the novel's id. */
function importStatements(plan: ManuscriptImport, novel: string, novelValues: readonly SqlValue[]): SqlStatement[] {
  const at = novelValues.length;
  const statements: SqlStatement[] = [];
  for (const chapter of plan.chapters) {
    statements.push({
      sql: `INSERT INTO chapters (novel_id, title, content, summary, objective, location, characters, order_index, word_count, metadata, status)
            VALUES (${novel}, $${at + 1}, $${at + 2}, '', '', '', '[]',
                    (SELECT MAX(COUNT(*), COALESCE(MAX(order_index), 0)) + 1 FROM chapters WHERE novel_id = ${novel}),
                    $${at + 3}, '{}', 'draft')`,
      values: [...novelValues, chapter.title, chapter.content, chapter.word_count],
    });
  }
  for (const character of plan.characters ?? []) {
    statements.push({
      sql: `INSERT INTO characters (novel_id, name, role, description, biography, metadata, secondary_novels, status)
            VALUES (${novel}, $${at + 1}, $${at + 2}, $${at + 3}, $${at + 4}, $${at + 5}, '[]', 'active')`,
      values: [...novelValues, character.name, character.role, character.description, character.biography, character.metadata],
    });
  }
  for (const location of plan.locations ?? []) {
    statements.push({
      sql: `INSERT INTO locations (novel_id, name, type, description, metadata, secondary_novels) VALUES (${novel}, $${at + 1}, $${at + 2}, $${at + 3}, '{}', '[]')`,
      values: [...novelValues, location.name, location.type, location.description],
    });
  }
  for (const note of plan.notes ?? []) {
    statements.push({ sql: `INSERT INTO notes (novel_id, title, content) VALUES (${novel}, $${at + 1}, $${at + 2})`, values: [...novelValues, note.title, note.content] });
  }
  return statements;
}

/** The lists the fallback store writes for the import, each with its new records appended. */
function fallbackWrites(plan: ManuscriptImport, novelId: unknown): StorageWrite[] {
  const appended = (key: string, records: StoredRecord[]): StorageWrite => ({ key, text: JSON.stringify([...readList<StoredRecord>(key), ...records]) });
  const existing = readList<StoredRecord>(chaptersKey(novelId));
  let next = Math.max(existing.length, ...existing.map((chapter) => Number(chapter.order_index) || 0)) + 1;
  const chapters = plan.chapters.map((chapter) =>
    builtRecord(novelId, { ...chapter, summary: "", objective: "", location: "", characters: "[]", metadata: "{}", order_index: next++ }, CHAPTER_SAVE),
  );
  const writes = [appended(chaptersKey(novelId), chapters)];
  if (plan.characters?.length) {
    const characters = plan.characters.map((character) => builtRecord(novelId, { ...character, secondary_novels: "[]" }, { defaults: CHARACTERS.defaults, metadataAsText: true }));
    writes.push(appended(CHARACTERS.keyPrefix + String(novelId), characters));
  }
  if (plan.locations?.length) {
    const locations = plan.locations.map((location) => builtRecord(novelId, { ...location, metadata: "{}" }, { defaults: LOCATIONS.defaults, metadataAsText: true }));
    writes.push(appended(LOCATIONS.keyPrefix + String(novelId), locations));
  }
  if (plan.notes?.length) writes.push(appended(notesKey(novelId), plan.notes.map((note) => builtRecord(novelId, { ...note, color: "yellow" }))));
  return writes;
}

/**
 * Stores the import in one write: the novel (when new), every chapter in order after the novel's own,
 * and the project's characters, places and notes. A failure stores nothing. Gives the novel's id.
 */
export function storeManuscript(plan: ManuscriptImport): Promise<number> {
  return onStore({
    db: async (db) => {
      if (plan.target.kind === "append") {
        const novelId = toRowId(plan.target.novelId);
        const found = await db.select("SELECT id FROM novels WHERE id = $1", [novelId]);
        if (found.length === 0) throw new Error(`no novel ${novelId}`);
        await db.transaction(importStatements(plan, "$1", [novelId]));
        return novelId;
      }
      const insertNovel: SqlStatement = {
        sql: "INSERT INTO novels (title, description, categories, tags) VALUES ($1, $2, '[]', '[]')",
        values: [plan.target.title, plan.target.description],
      };
      const results = await db.transaction([insertNovel, ...importStatements(plan, NEW_NOVEL_ID, [])]);
      return Number(results[0]?.lastInsertId);
    },
    fallback: () => {
      if (plan.target.kind === "append") {
        const { novelId } = plan.target;
        const novel = mockStorage.getNovels().find((stored) => sameId(stored.id, novelId));
        if (novel === undefined) throw new Error(`no novel ${String(novelId)}`);
        writeAllOrNone(fallbackWrites(plan, novel.id));
        return Number(novel.id);
      }
      const novel = novelRecord({ title: plan.target.title, description: plan.target.description ?? "" });
      writeAllOrNone([{ key: NOVELS_KEY, text: JSON.stringify([...getNovels(), novel]) }, ...fallbackWrites(plan, novel.id)]);
      return Number(novel.id);
    },
  });
}
