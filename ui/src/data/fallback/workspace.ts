// Fallback store: notes, chapter versions, plot-board connections and the lexicon.
import type { Draft, LexiconWord, Note, PlotEdge, Snapshot } from "../records";
import { deleteFromList, saveInList, updateInList } from "./lists";
import { edgesKey, lexiconKey, notesKey, snapshotsKey, WORLD_RELATIONSHIPS_BACKUP_KEY } from "./keys";
import { readList, removeKey, writeJson } from "./storage";
import { isoNow, newId } from "./stamps";

export function getNotes(novelId: unknown): Note[] {
  return readList<Note>(notesKey(novelId));
}

export function saveNote(novelId: unknown, note: Draft<Note>): Note {
  return saveInList<Note>(notesKey(novelId), novelId, note);
}

export function updateNote(novelId: unknown, id: unknown, changes: Draft<Note>): Note | null {
  return updateInList<Note>(notesKey(novelId), id, changes);
}

export function deleteNote(novelId: unknown, id: unknown): void {
  deleteFromList(notesKey(novelId), id);
}

/** Forgets the novel's whole notes list. */
export function clearNotes(novelId: unknown): void {
  removeKey(notesKey(novelId));
}

/** A chapter's versions in the order they were saved. */
export function getSnapshots(chapterId: unknown): Snapshot[] {
  return readList<Snapshot>(snapshotsKey(chapterId));
}

export function saveSnapshot(chapterId: unknown, content: string, note: string): Snapshot {
  const snapshot = { id: newId(), chapter_id: chapterId, content, note, created_at: isoNow() } as Snapshot;
  const list = getSnapshots(chapterId);
  list.push(snapshot);
  writeJson(snapshotsKey(chapterId), list);
  return snapshot;
}

export function deleteSnapshot(chapterId: unknown, id: unknown): void {
  deleteFromList(snapshotsKey(chapterId), id);
}

export function getEdges(novelId: unknown): PlotEdge[] {
  return readList<PlotEdge>(edgesKey(novelId));
}

/** Replaces the novel's whole list of connections. */
export function saveEdges(novelId: unknown, edges: readonly PlotEdge[]): void {
  writeJson(edgesKey(novelId), edges);
}

export function getLexicon(novelId: unknown): LexiconWord[] {
  return readList<LexiconWord>(lexiconKey(novelId));
}

const sameWord = (a: unknown, b: unknown) => String(a).toLowerCase() === String(b).toLowerCase();

/** Appends the word unless the novel already has it in any letter case; gives the record either way. */
export function saveLexicon(novelId: unknown, entry: Draft<LexiconWord>): LexiconWord {
  const record = { ...entry, id: newId(), novel_id: novelId, created_at: isoNow() } as LexiconWord;
  const list = getLexicon(novelId);
  if (!list.some((stored) => sameWord(stored.word, record.word))) {
    list.push(record);
    writeJson(lexiconKey(novelId), list);
  }
  return record;
}

export function deleteLexicon(novelId: unknown, id: unknown): void {
  deleteFromList(lexiconKey(novelId), id);
}

/** Without a database the world graph keeps only a backup of its relation list. */
export function saveWorldRelationshipsBackup(relations: readonly unknown[]): void {
  writeJson(WORLD_RELATIONSHIPS_BACKUP_KEY, relations);
}
