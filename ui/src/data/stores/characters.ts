// Characters: each has a home novel and may be shared into further books.
import { mockStorage } from "../fallback/mockStorage";
import { belongsTo } from "../fallback/membership";
import { toRowId, type Id } from "../ids";
import type { Character, Draft } from "../records";
import { deleteRow, membershipCondition, saveRow, Touch, updateAndRead } from "../sql";
import { onStore } from "./seam";

type WithNovelTitle = Character & { novel_title: string };

/** The characters whose home novel this is. */
export function getCharacters(novelId: Id): Promise<Character[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM characters WHERE novel_id = $1 ORDER BY id", [toRowId(novelId)]) as Promise<Character[]>,
    fallback: () => mockStorage.getCharacters(novelId),
  });
}

/** Every character of every existing novel, novel by novel, each with its novel's title. */
export function getAllCharacters(): Promise<WithNovelTitle[]> {
  return onStore({
    db: (db) =>
      db.select(
        "SELECT c.*, n.title AS novel_title FROM characters AS c JOIN novels AS n ON n.id = c.novel_id ORDER BY n.id, c.id",
      ) as Promise<WithNovelTitle[]>,
    fallback: () => mockStorage.getAllCharacters(),
  });
}

/** The characters that belong to any of the books (home book or shared into one). */
export async function getCharactersOfBooks(novelIds: readonly Id[]): Promise<Character[]> {
  const ids = novelIds.map(toRowId);
  if (ids.length === 0) return [];
  return onStore({
    db: (db) => db.select(`SELECT * FROM characters WHERE ${membershipCondition(ids)} ORDER BY id`, ids) as Promise<Character[]>,
    fallback: () => mockStorage.getAllCharacters().filter((character) => belongsTo(character, ids)),
  });
}

/**
 * A character without `id` is created under the novel, one with an id is written (its `updated_at`
 * stays); gives the stored record.
 */
export function saveCharacter(novelId: Id, character: Draft<Character>): Promise<Character> {
  return onStore({
    db: (db) =>
      saveRow<Character>(db, "characters", character, {
        fixed: { novel_id: toRowId(novelId) },
        insertDefaults: { status: "active", biography: "" },
        touch: Touch.No,
      }),
    fallback: () => mockStorage.saveCharacter(novelId, character),
  });
}

/** Writes the given fields; null when the character is not there. */
export function updateCharacter(novelId: Id, id: Id, changes: Draft<Character>): Promise<Character | null> {
  return onStore({
    db: (db) => updateAndRead<Character>(db, "characters", toRowId(id), changes, Touch.No),
    fallback: () => mockStorage.updateCharacter(novelId, id, changes),
  });
}

export function deleteCharacter(novelId: Id, id: Id): Promise<void> {
  return onStore({
    db: (db) => deleteRow(db, "characters", toRowId(id)),
    fallback: () => mockStorage.deleteCharacter(novelId, id),
  });
}
