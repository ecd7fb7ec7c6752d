// Characters: each has a home novel and may be shared into further books; a kind of record on the
// shared kind operations, plus what only characters need.
import { characterMetadataText, metadataObject, readSecondaryNovels, type Relationship } from "../characterMetadata";
import type { SqlStatement } from "../database";
import { mockStorage } from "../fallback/mockStorage";
import { belongsTo } from "../fallback/membership";
import { sameId, toRowId, type Id } from "../ids";
import { CHARACTERS } from "../kinds";
import type { Character, Draft } from "../records";
import { membershipCondition, selectRow } from "../sql";
import { kindStore, type WithNovelTitle } from "./encyclopedia";
import { onStore } from "./seam";

const store = kindStore<Character>(CHARACTERS);

/** The characters whose home novel this is. */
export const getCharacters = store.getOwn;
/** Every character of every existing novel, novel by novel, each with its novel's title. */
export const getAllCharacters = store.getAll;
/** The characters that belong to any of the books (home book or shared into one). */
export const getCharactersOfBooks = store.getForBooks;
/**
 * A character without `id` is created under the novel, one with an id is written (its `updated_at`
 * stays); gives the stored record.
 */
export const saveCharacter = store.save;
/** Writes the given fields; null when the character is not there. */
export const updateCharacter = store.update;
export const deleteCharacter = store.remove;

/** One character, found in its home novel's list in the fallback store; null when it is not there. */
export function getCharacter(novelId: Id, id: Id): Promise<Character | null> {
  return onStore({
    db: (db) => selectRow<Character>(db, "characters", toRowId(id)),
    fallback: () => mockStorage.getCharacters(novelId).find((character) => sameId(character.id, id)) ?? null,
  });
}

/** Every character of an existing novel with its novel's title, most recently changed first. */
export function getCharactersWithNovels(): Promise<Array<WithNovelTitle<Character>>> {
  return onStore({
    db: (db) =>
      db.select(
        "SELECT c.*, n.title AS novel_title FROM characters AS c JOIN novels AS n ON n.id = c.novel_id ORDER BY c.updated_at DESC, c.id DESC",
      ) as Promise<Array<WithNovelTitle<Character>>>,
    fallback: () => newestFirst(mockStorage.getAllCharacters()),
  });
}

function newestFirst<T extends { updated_at?: string; created_at?: string }>(records: T[]): T[] {
  const stamp = (record: T) => record.updated_at ?? record.created_at ?? "";
  return [...records].sort((a, b) => (stamp(a) < stamp(b) ? 1 : stamp(a) > stamp(b) ? -1 : 0));
}

/** The characters that do not belong to the novel (neither home nor shared into it): the saga library's offer. */
export function getCharactersOutside(novelId: Id): Promise<Character[]> {
  const id = toRowId(novelId);
  return onStore({
    db: (db) => db.select(`SELECT * FROM characters WHERE NOT ${membershipCondition([id])} ORDER BY id`, [id]) as Promise<Character[]>,
    fallback: () => mockStorage.getAllCharacters().filter((character) => !belongsTo(character, [id])),
  });
}

/** Shares the character into the novel (its `secondary_novels` gets the id once); its home stays. */
export async function shareCharacterInto(character: Pick<Character, "id" | "novel_id" | "secondary_novels">, novelId: Id): Promise<void> {
  const target = toRowId(novelId);
  const shared = readSecondaryNovels(character.secondary_novels);
  if (shared.some((id) => sameId(id, target))) return;
  const list = JSON.stringify([...shared, target]);
  await onStore({
    db: async (db) => {
      await db.execute("UPDATE characters SET secondary_novels = $2 WHERE id = $1", [toRowId(character.id), list]);
    },
    fallback: () => {
      mockStorage.updateCharacter(character.novel_id, character.id, { secondary_novels: list });
    },
  });
}

/** A new relationship list for one character. */
export interface RelationshipWrite {
  id: number;
  /** Its home novel (the fallback store keeps characters per novel). */
  novelId: Id | null;
  relationships: readonly Relationship[];
}

/**
 * Replaces the `relationships` of several characters together: in the database all in one transaction
 * (all or none, nothing in between). The rest of each stored metadata is kept; a character whose stored
 * metadata cannot be read is left as it is. Gives the ids that were written.
 */
export async function writeRelationships(writes: readonly RelationshipWrite[]): Promise<number[]> {
  return onStore({
    db: async (db) => {
      const statements: SqlStatement[] = [];
      const written: number[] = [];
      for (const write of writes) {
        const row = await selectRow<Character>(db, "characters", write.id);
        const stored = row === null ? null : metadataObject(row.metadata);
        if (stored === null) continue;
        statements.push({
          sql: "UPDATE characters SET metadata = $2 WHERE id = $1",
          values: [write.id, characterMetadataText({ ...stored, relationships: write.relationships })],
        });
        written.push(write.id);
      }
      if (statements.length > 0) await db.transaction(statements);
      return written;
    },
    fallback: () => {
      const written: number[] = [];
      for (const write of writes) {
        const row = mockStorage.getCharacters(write.novelId).find((character) => sameId(character.id, write.id));
        const stored = row === undefined ? null : metadataObject(row.metadata);
        if (stored === null) continue;
        mockStorage.updateCharacter(write.novelId, write.id, {
          metadata: characterMetadataText({ ...stored, relationships: write.relationships }),
        });
        written.push(write.id);
      }
      return written;
    },
  });
}

/**
 * Stores a character whose home novel may have changed: a new one (no `id`) is created under its
 * `novel_id`; one with an id is written, its `updated_at` left as it was. The fallback store keeps
 * characters per home novel, so there a changed home moves the record (same id) to the new novel's list.
 */
export function storeCharacter(previousNovelId: Id | null, record: Draft<Character>): Promise<Character> {
  const novelId = record.novel_id;
  if (novelId === undefined || novelId === null) return Promise.reject(new Error("a character needs a home novel"));
  return onStore({
    db: () => saveCharacter(novelId, record),
    fallback: () => {
      const moving = record.id !== undefined && record.id !== null && previousNovelId !== null && !sameId(previousNovelId, novelId);
      if (!moving) {
        if (record.id === undefined || record.id === null) return mockStorage.saveCharacter(novelId, record);
        const updated = mockStorage.updateCharacter(novelId, record.id, record);
        if (updated === null) throw new Error(`no character ${String(record.id)} in novel ${String(novelId)}`);
        return updated;
      }
      const before = mockStorage.getCharacters(previousNovelId).find((character) => sameId(character.id, record.id));
      if (before === undefined) throw new Error(`no character ${String(record.id)} in novel ${String(previousNovelId)}`);
      const moved = mockStorage.saveCharacter(novelId, { ...before, ...record });
      mockStorage.deleteCharacter(previousNovelId, record.id);
      return moved;
    },
  });
}
