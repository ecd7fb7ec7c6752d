// The relationship map's data: the characters of the open character's book, read again after every
// change, and the changes themselves, written at once to both characters of a relationship.
import { useCallback, useEffect, useMemo, useState } from "react";
import { metadataObject, readCharacterMetadata, type Relationship } from "@/data/characterMetadata";
import { sameId, type Id } from "@/data/ids";
import { getCharacter, getCharacters, writeRelationships } from "@/data/stores/characters";
import {
  addBetween, characterIdOf, characterNode, editBetween, relationshipGraph, removeBetween, type End, type ListChange, type MapCharacter,
  type MapEdge, type RelationshipGraph,
} from "./relationshipRules";
import { logFailure } from "@/frame/failures";

export interface RelationshipMapInput {
  /** The open character; null before its first save. */
  currentCharId: number | null;
  novelId: Id | null;
  /** The open character's relationships as the sheet holds them. */
  currentRelationships: readonly Relationship[];
  /** The open character's list after a change the store already holds. */
  onCurrentStored: (relationships: Relationship[]) => void;
}

export interface RelationshipMapData {
  /** Null until the book's characters have been read, or when there is nothing to draw. */
  graph: RelationshipGraph | null;
  characters: readonly MapCharacter[];
  reload: () => void;
  add: (fromNode: string, toNode: string, type: string, description: string) => Promise<void>;
  addMany: (toIds: readonly number[], type: string, description: string) => Promise<void>;
  edit: (edge: MapEdge, type: string, description: string) => Promise<void>;
  remove: (edge: MapEdge) => Promise<void>;
}

const relationshipsOf = (metadata: unknown) => readCharacterMetadata(metadata).metadata.relationships;

export function useRelationshipMap({ currentCharId, novelId, currentRelationships, onCurrentStored }: RelationshipMapInput): RelationshipMapData {
  const [stored, setStored] = useState<MapCharacter[] | null>(null);
  const [generation, setGeneration] = useState(0);
  const usable = currentCharId !== null && novelId !== null && novelId !== "";

  useEffect(() => {
    if (!usable) return;
    let gone = false;
    getCharacters(novelId).then(
      (rows) => {
        if (gone) return;
        const characters = rows.map((row) => ({
          id: Number(row.id),
          name: String(row.name ?? ""),
          image: row.image ?? null,
          relationships: metadataObject(row.metadata) === null ? [] : relationshipsOf(row.metadata),
        }));
        const current = characters.filter((c) => sameId(c.id, currentCharId));
        setStored([...current, ...characters.filter((c) => !sameId(c.id, currentCharId))]);
      },
      logFailure("Error loading relationship map:"),
    );
    return () => {
      gone = true;
    };
  }, [usable, novelId, currentCharId, generation]);

  // The open character is drawn from the sheet's copy, the others as stored.
  const characters = useMemo(
    () => (stored ?? []).map((c) => (sameId(c.id, currentCharId) ? { ...c, relationships: currentRelationships } : c)),
    [stored, currentCharId, currentRelationships],
  );
  const graph = useMemo(
    () => (usable && stored !== null && stored.some((c) => sameId(c.id, currentCharId)) ? relationshipGraph(Number(currentCharId), characters) : null),
    [usable, stored, characters, currentCharId],
  );

  const reload = useCallback(() => setGeneration((g) => g + 1), []);

  /** A character's list as stored now (the open one's from the sheet when it cannot be read). */
  const endOf = useCallback(
    async (id: number): Promise<End | null> => {
      if (!usable) return null;
      const row = await getCharacter(novelId, id);
      const object = row === null ? null : metadataObject(row.metadata);
      if (object === null) return sameId(id, currentCharId) ? { id, list: currentRelationships } : null;
      return { id, list: relationshipsOf(object) };
    },
    [usable, novelId, currentCharId, currentRelationships],
  );

  const store = useCallback(
    async (changes: ListChange[]) => {
      if (changes.length === 0 || !usable) return;
      const written = await writeRelationships(changes.map((change) => ({ id: change.id, novelId, relationships: change.list })));
      const mine = changes.find((change) => sameId(change.id, currentCharId));
      if (mine !== undefined && written.some((id) => sameId(id, currentCharId))) onCurrentStored(mine.list);
      reload();
    },
    [usable, novelId, currentCharId, onCurrentStored, reload],
  );

  const between = useCallback(
    async (a: number | null, b: number | null, plan: (x: End, y: End) => ListChange[]) => {
      if (a === null || b === null || a === b) return;
      const [x, y] = await Promise.all([endOf(a), endOf(b)]);
      // An end that cannot be read is left unchanged, and so is the other one.
      if (x === null || y === null) return;
      await store(plan(x, y));
    },
    [endOf, store],
  );

  const add = useCallback(
    (fromNode: string, toNode: string, type: string, description: string) =>
      between(characterIdOf(fromNode), characterIdOf(toNode), (x, y) => addBetween(x, y, type, description)),
    [between],
  );

  const addMany = useCallback(
    async (toIds: readonly number[], type: string, description: string) => {
      for (const id of toIds) await add(characterNode(currentCharId), characterNode(id), type, description);
    },
    [add, currentCharId],
  );

  const edit = useCallback(
    (edge: MapEdge, type: string, description: string) =>
      between(characterIdOf(edge.owner), characterIdOf(edge.targetId), (x, y) => editBetween(x, y, edge.type, type, description)),
    [between],
  );

  const remove = useCallback(
    (edge: MapEdge) => between(characterIdOf(edge.owner), characterIdOf(edge.targetId), (x, y) => removeBetween(x, y, edge.type)),
    [between],
  );

  return { graph, characters, reload, add, addMany, edit, remove };
}
