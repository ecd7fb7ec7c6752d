// Notes of a novel. Two families: the `notes` table (through the seam like everything else), and the
// workspace's quick notes, which live in the fallback store even when there is a database.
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

// Quick notes of the workspace: always the fallback store's per-novel notes list.

export async function getQuickNotes(novelId: Id): Promise<Note[]> {
  return mockStorage.getNotes(novelId);
}

export async function saveQuickNote(novelId: Id, note: Draft<Note>): Promise<Note> {
  return mockStorage.saveNote(novelId, note);
}

export async function updateQuickNote(novelId: Id, id: Id, changes: Draft<Note>): Promise<Note | null> {
  return mockStorage.updateNote(novelId, id, changes);
}

export async function deleteQuickNote(novelId: Id, id: Id): Promise<void> {
  mockStorage.deleteNote(novelId, id);
}
