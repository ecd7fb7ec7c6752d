// Saved versions of a chapter (`chapter_snapshots`).
import { mockStorage } from "../fallback/mockStorage";
import { toRowId, type Id } from "../ids";
import type { Snapshot } from "../records";
import { deleteRow, insertRow, selectRow } from "../sql";
import { onStore } from "./seam";

/** The chapter's versions, newest first. */
export function getSnapshots(chapterId: Id): Promise<Snapshot[]> {
  return onStore({
    db: (db) =>
      db.select("SELECT * FROM chapter_snapshots WHERE chapter_id = $1 ORDER BY created_at DESC, id DESC", [
        toRowId(chapterId),
      ]) as Promise<Snapshot[]>,
    fallback: () => mockStorage.getSnapshots(chapterId).reverse(),
  });
}

export function saveSnapshot(chapterId: Id, content: string, note: string): Promise<Snapshot> {
  return onStore({
    db: async (db) => {
      const id = await insertRow(db, "chapter_snapshots", { chapter_id: toRowId(chapterId), content, note });
      const stored = await selectRow<Snapshot>(db, "chapter_snapshots", id);
      if (stored === null) throw new Error(`no row ${id} in chapter_snapshots`);
      return stored;
    },
    fallback: () => mockStorage.saveSnapshot(chapterId, content, note),
  });
}

export function deleteSnapshot(chapterId: Id, id: Id): Promise<void> {
  return onStore({
    db: (db) => deleteRow(db, "chapter_snapshots", toRowId(id)),
    fallback: () => mockStorage.deleteSnapshot(chapterId, id),
  });
}
