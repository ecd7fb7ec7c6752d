// The relationship map's rules without a DOM: the graph drawn around the open character, search and
// focus, and the changes to the relationship lists. A relationship is kept on both characters it joins
// (each lists the other as `targetId`), so every change is made to both lists together.
import { RELATIONSHIP_TYPES, type Relationship, type RelationshipType } from "@/data/characterMetadata";

export const RELATIONSHIP_COLORS: Readonly<Record<RelationshipType, string>> = {
  Amistad: "#3b82f6",
  Enemistad: "#ef4444",
  Familia: "#eab308",
  Romance: "#d946ef",
};
export const OTHER_COLOR = "#cbd5e1";
export const ARROW_COLOR = "#475569";
export const DEFAULT_TYPE: RelationshipType = "Amistad";

export function colorOf(type: string): string {
  return (RELATIONSHIP_TYPES as readonly string[]).includes(type) ? RELATIONSHIP_COLORS[type as RelationshipType] : OTHER_COLOR;
}

export const characterNode = (id: unknown) => `character-${String(id)}`;

/** A node id's kind and row id ("character-12" → character, "12"); null for anything else. */
export function parseNodeId(nodeId: string): { kind: string; id: string } | null {
  const match = /^([a-z_]+)-(.+)$/.exec(nodeId);
  return match === null ? null : { kind: match[1]!, id: match[2]! };
}

/** The character a node id names, or null when it names another kind or nothing. */
export function characterIdOf(nodeId: string): number | null {
  const parsed = parseNodeId(nodeId);
  if (parsed === null || parsed.kind !== "character") return null;
  const id = Number(parsed.id);
  return Number.isSafeInteger(id) ? id : null;
}

export interface MapCharacter {
  id: number;
  name: string;
  image?: string | null;
  relationships: readonly Relationship[];
}

export interface MapEdge {
  id: string;
  source: string;
  target: string;
  type: string;
  description: string;
  /** The character whose list holds the relationship, and the other end it names. */
  owner: string;
  targetId: string;
}

export interface RelationshipGraph {
  nodes: MapCharacter[];
  edges: MapEdge[];
}

/**
 * The characters connected to the current one (directly or through others) and the relationships
 * between them. A relationship that points at the current character is drawn from it; the two lists of
 * one relationship give one arrow. Ends that are not loaded characters are not drawn (and stay stored).
 */
export function relationshipGraph(currentId: number, characters: readonly MapCharacter[]): RelationshipGraph {
  const current = characterNode(currentId);
  const byNode = new Map(characters.map((character) => [characterNode(character.id), character]));
  const edges: MapEdge[] = [];
  const seen = new Set<string>();
  for (const character of characters) {
    const owner = characterNode(character.id);
    for (const relationship of character.relationships) {
      const targetId = String(relationship.targetId);
      if (!byNode.has(targetId) || targetId === owner) continue;
      const pair = `${relationship.type}|${[owner, targetId].sort().join("|")}`;
      if (seen.has(pair)) continue;
      seen.add(pair);
      const reversed = targetId === current;
      edges.push({
        id: `e-manual-${owner}-${targetId}-${relationship.type}`,
        source: reversed ? current : owner,
        target: reversed ? owner : targetId,
        type: relationship.type,
        description: typeof relationship.description === "string" ? relationship.description : "",
        owner,
        targetId,
      });
    }
  }
  const reachable = new Set([current]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const edge of edges) {
      const [a, b] = [edge.source, edge.target];
      if (reachable.has(a) !== reachable.has(b)) {
        reachable.add(reachable.has(a) ? b : a);
        grew = true;
      }
    }
  }
  return {
    nodes: characters.filter((character) => reachable.has(characterNode(character.id))),
    edges: edges.filter((edge) => reachable.has(edge.source) && reachable.has(edge.target)),
  };
}

/** Nodes whose name holds the text (ignoring case), and the edges whose both ends are among them. */
export function searchedGraph(graph: RelationshipGraph, text: string): RelationshipGraph {
  const wanted = text.trim().toLowerCase();
  if (wanted === "") return graph;
  const nodes = graph.nodes.filter((node) => node.name.toLowerCase().includes(wanted));
  const shown = new Set(nodes.map((node) => characterNode(node.id)));
  return { nodes, edges: graph.edges.filter((edge) => shown.has(edge.source) && shown.has(edge.target)) };
}

/** While a node is focused: it and its neighbours stay lit, and the edges that touch it. */
export function focusOf(edges: readonly MapEdge[], focused: string): { nodes: Set<string>; edges: Set<string> } {
  const touching = edges.filter((edge) => edge.source === focused || edge.target === focused);
  return {
    nodes: new Set([focused, ...touching.flatMap((edge) => [edge.source, edge.target])]),
    edges: new Set(touching.map((edge) => edge.id)),
  };
}

export function edgesTouching(edges: readonly MapEdge[], node: string): number {
  return edges.filter((edge) => edge.source === node || edge.target === node).length;
}

// --- changes to the lists

const matches = (relationship: Relationship, targetId: string, type: string) =>
  String(relationship.targetId) === targetId && relationship.type === type;

/** The list with the relationship added; null when one with that target and type is there already. */
export function withRelationship(list: readonly Relationship[], added: Relationship): Relationship[] | null {
  return list.some((relationship) => matches(relationship, added.targetId, added.type)) ? null : [...list, added];
}

/** The list with that relationship's type and description replaced (kept once); null when it is not there. */
export function withEdited(list: readonly Relationship[], targetId: string, oldType: string, type: string, description: string): Relationship[] | null {
  const index = list.findIndex((relationship) => matches(relationship, targetId, oldType));
  if (index < 0) return null;
  const edited = list.map((relationship, i) => (i === index ? { ...relationship, type, description } : relationship));
  return edited.filter((relationship, i) => i === index || !matches(relationship, targetId, type));
}

export function withoutRelationship(list: readonly Relationship[], targetId: string, type: string): Relationship[] {
  return list.filter((relationship) => !matches(relationship, targetId, type));
}

/** One end of a relationship: a character and its list as stored. */
export interface End {
  id: number;
  list: readonly Relationship[];
}

/** A list to write for one character. */
export interface ListChange {
  id: number;
  list: Relationship[];
}

/** Adding from `from` to `to`: each list gets the other end unless it holds that relationship already. */
export function addBetween(from: End, to: End, type: string, description: string): ListChange[] {
  const changes: ListChange[] = [];
  const forward = withRelationship(from.list, { targetId: characterNode(to.id), type, description });
  if (forward !== null) changes.push({ id: from.id, list: forward });
  const backward = withRelationship(to.list, { targetId: characterNode(from.id), type, description });
  if (backward !== null) changes.push({ id: to.id, list: backward });
  return changes;
}

/**
 * Editing the relationship of type `oldType` that `owner` holds toward `other`: both lists take the new
 * type and description (the other list gets it when it lacked it). Nothing when the owner does not hold it.
 */
export function editBetween(owner: End, other: End, oldType: string, type: string, description: string): ListChange[] {
  const forward = withEdited(owner.list, characterNode(other.id), oldType, type, description);
  if (forward === null) return [];
  const backTarget = characterNode(owner.id);
  const backward =
    withEdited(other.list, backTarget, oldType, type, description) ??
    withRelationship(other.list, { targetId: backTarget, type, description }) ??
    [...other.list];
  return [
    { id: owner.id, list: forward },
    { id: other.id, list: backward },
  ];
}

/** Deleting: every relationship of that type between the two goes, from both lists. */
export function removeBetween(a: End, b: End, type: string): ListChange[] {
  return [
    { id: a.id, list: withoutRelationship(a.list, characterNode(b.id), type) },
    { id: b.id, list: withoutRelationship(b.list, characterNode(a.id), type) },
  ];
}

/** The delete question: the type in double quotation marks, or "esta relación". */
export function deleteMessage(type: string | undefined): string {
  return `Se borrará de forma permanente el vínculo de ${type ? `"${type}"` : "esta relación"}.`;
}
