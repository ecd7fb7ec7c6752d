// Notes of a novel: the `notes` table through the seam like everything else. The workspace's quick
// notes are these rows; older versions kept them in local storage even with a database, so those are
// moved into the table once, at the first reading.
import type { Database } from "../database";
import { mockStorage } from "../fallback/mockStorage";
import { toRowId, type Id } from "../ids";
import type { Draft, Note } from "../records";
import { deleteRow, saveRow, Touch, updateAndRead } from "../sql";
import { onStore } from "./seam";

export function getNotes(novelId: Id): Promise<Note[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM notes WHERE novel_id = $1 ORDER BY id", [toRowId(novelId)]) as Promise<Note[]>,
    fallback: () => mockStorage.getNotes(novelId),
  });
}

/** A note without `id` is created in the novel, one with an id is written; gives the stored note. */
export function saveNote(novelId: Id, note: Draft<Note>): Promise<Note> {
  return onStore({
    db: (db) => saveRow<Note>(db, "notes", note, { fixed: { novel_id: toRowId(novelId) }, touch: Touch.UpdatedAt }),
    fallback: () => mockStorage.saveNote(novelId, note),
  });
}

export function updateNote(novelId: Id, id: Id, changes: Draft<Note>): Promise<Note | null> {
  return onStore({
    db: (db) => updateAndRead<Note>(db, "notes", toRowId(id), changes, Touch.UpdatedAt),
    fallback: () => mockStorage.updateNote(novelId, id, changes),
  });
}

export function deleteNote(novelId: Id, id: Id): Promise<void> {
  return onStore({
    db: (db) => deleteRow(db, "notes", toRowId(id)),
    fallback: () => mockStorage.deleteNote(novelId, id),
  });
}

// Quick notes of the workspace.

/** The database's time stamp text ("2025-01-31 18:05:09", UTC) for a stamp the fallback store wrote. */
function databaseStamp(stamp: unknown): string | null {
  const ms = typeof stamp === "string" ? Date.parse(stamp) : NaN;
  return Number.isNaN(ms) ? null : new Date(ms).toISOString().slice(0, 19).replace("T", " ");
}

/**
 * Moves the quick notes an older version left in local storage into the novel's `notes` rows, all or
 * none, and only then removes them from local storage; a failure leaves them where they were.
 */
async function moveLocalQuickNotes(db: Database, novelId: Id): Promise<void> {
  const local = mockStorage.getNotes(novelId);
  if (local.length === 0) return;
  const now = databaseStamp(new Date().toISOString());
  await db.transaction(
    local.map((note) => {
      const created = databaseStamp(note.created_at) ?? now;
      return {
        sql: "INSERT INTO notes (novel_id, title, content, color, created_at, updated_at) VALUES ($1, $2, $3, $4, $5, $6)",
        values: [toRowId(novelId), note.title ?? null, note.content ?? null, note.color ?? "yellow", created, databaseStamp(note.updated_at) ?? created],
      };
    }),
  );
  mockStorage.clearNotes(novelId);
}

export function getQuickNotes(novelId: Id): Promise<Note[]> {
  return onStore({
    db: async (db) => {
      try {
        await moveLocalQuickNotes(db, novelId);
      } catch (error) {
        console.error("Failed to move quick notes into the database:", error);
      }
      return db.select("SELECT * FROM notes WHERE novel_id = $1 ORDER BY id", [toRowId(novelId)]) as Promise<Note[]>;
    },
    fallback: () => mockStorage.getNotes(novelId),
  });
}

export const saveQuickNote = saveNote;
export const updateQuickNote = updateNote;
export const deleteQuickNote = deleteNote;
