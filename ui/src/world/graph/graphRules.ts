// The world connection graph as plain functions: the kinds of node, building the nodes from the world
// lists, the automatic layout, which nodes show and which are dimmed, and the relation list.
import type { WorldRelationship } from "@/data/records";
import { layeredLayout, type Point } from "@/frame/graph/layeredLayout";
import type { WorldLists } from "../shared";

export type FilterKey = "characters" | "locations" | "factions" | "magic" | "events" | "items";

export interface GraphKind {
  /** The node id's prefix. */
  prefix: string;
  typeLabel: string;
  colour: string;
  list: keyof GraphInput;
  filter: FilterKey;
  filterLabel: string;
}

/** In the order nodes are built. */
export const GRAPH_KINDS: readonly GraphKind[] = [
  { prefix: "char", typeLabel: "Personaje", colour: "#10b981", list: "characters", filter: "characters", filterLabel: "Personajes" },
  { prefix: "loc", typeLabel: "Ubicación", colour: "#f59e0b", list: "locations", filter: "locations", filterLabel: "Lugares" },
  { prefix: "fac", typeLabel: "Facción", colour: "#a855f7", list: "factions", filter: "factions", filterLabel: "Facciones" },
  { prefix: "magic", typeLabel: "Magia", colour: "#06b6d4", list: "magicSystems", filter: "magic", filterLabel: "Magia" },
  { prefix: "time", typeLabel: "Evento", colour: "#f43f5e", list: "timelineEvents", filter: "events", filterLabel: "Eventos" },
  { prefix: "item", typeLabel: "Objeto", colour: "#3b82f6", list: "items", filter: "items", filterLabel: "Objetos" },
];

/** The filter buttons, in their own order. */
export const FILTER_ORDER: readonly FilterKey[] = ["characters", "locations", "factions", "events", "items", "magic"];

export type Filters = Readonly<Record<FilterKey, boolean>>;
export const ALL_FILTERS_ON: Filters = { characters: true, locations: true, factions: true, magic: true, events: true, items: true };

export type GraphInput = Pick<WorldLists, "characters" | "locations" | "factions" | "magicSystems" | "timelineEvents" | "items">;

interface EntityRow {
  id: number;
  novel_id: number | null;
  name?: unknown;
  title?: unknown;
}

/** The world lists the graph draws: the entities whose home book is one of the linked books. */
export function graphInput(lists: WorldLists, books: readonly number[]): GraphInput {
  const home = (row: EntityRow) => row.novel_id !== null && books.some((book) => Number(book) === Number(row.novel_id));
  return {
    characters: lists.characters.filter(home),
    locations: lists.locations.filter(home),
    factions: lists.factions.filter(home),
    magicSystems: lists.magicSystems.filter(home),
    timelineEvents: lists.timelineEvents.filter(home),
    items: lists.items.filter(home),
  };
}

export interface GraphNode {
  id: string;
  kind: GraphKind;
  label: string;
  novelId: number | null;
  position: Point;
}

export function nodeId(kind: GraphKind, id: number | string): string {
  return `${kind.prefix}-${id}`;
}

export type GraphEntity = Omit<GraphNode, "position">;

/** One node per entity, in the kind order. */
export function entityNodes(input: GraphInput): GraphEntity[] {
  const entities: GraphEntity[] = [];
  for (const kind of GRAPH_KINDS) {
    for (const row of input[kind.list] as readonly EntityRow[]) {
      const label = kind.list === "timelineEvents" ? row.title : row.name;
      entities.push({ id: nodeId(kind, row.id), kind, label: typeof label === "string" ? label : "", novelId: row.novel_id === null ? null : Number(row.novel_id) });
    }
  }
  return entities;
}

/**
 * The nodes of the entities. A node that was there keeps its position; when any is new, every node is
 * laid out again ignoring the relations (so a graph opened anew stands in one column).
 */
export function buildNodes(input: GraphInput, previous: ReadonlyMap<string, Point>): GraphNode[] {
  const entities = entityNodes(input);
  const anyNew = entities.some((entity) => !previous.has(entity.id));
  const nodes = entities.map((entity) => ({ ...entity, position: previous.get(entity.id) ?? { x: 0, y: 0 } }));
  return anyNew ? laidOut(nodes, []) : nodes;
}

export const NODE_WIDTH = 220;
export const NODE_HEIGHT = 80;

/** Left to right, 50 between the nodes of a layer, 150 between layers, aligned to the upper left. */
export function layoutPositions(nodeIds: readonly string[], relations: readonly Pick<Relation, "source" | "target">[]): Map<string, Point> {
  return layeredLayout(
    nodeIds.map((id) => ({ id, width: NODE_WIDTH, height: NODE_HEIGHT })),
    relations,
    { direction: "LR", nodeGap: 50, layerGap: 150, align: "UL" },
  );
}

export function laidOut<N extends { id: string; position: Point }>(nodes: readonly N[], relations: readonly Pick<Relation, "source" | "target">[]): N[] {
  const placed = layoutPositions(
    nodes.map((node) => node.id),
    relations,
  );
  return nodes.map((node) => ({ ...node, position: placed.get(node.id) ?? node.position }));
}

// --- Visibility and focus ------------------------------------------------------------------------------

export interface View {
  filters: Filters;
  /** The selected books. */
  books: readonly number[];
  focused: string | null;
}

export interface NodeLook {
  hidden: boolean;
  dimmed: boolean;
}

/** The nodes a relation of the list joins to the focused one, in either direction. */
export function joinedTo(focused: string, relations: readonly Pick<Relation, "source" | "target">[]): Set<string> {
  const joined = new Set<string>();
  for (const relation of relations) {
    if (relation.source === focused) joined.add(relation.target);
    if (relation.target === focused) joined.add(relation.source);
  }
  return joined;
}

/**
 * Hidden unless its kind's filter is on and its home book is selected; with a focused node, every other
 * node that no relation joins to it is dimmed.
 */
export function lookOf(node: Pick<GraphNode, "id" | "kind" | "novelId">, view: View, joined: ReadonlySet<string>): NodeLook {
  const hidden = !view.filters[node.kind.filter] || node.novelId === null || !view.books.some((book) => Number(book) === node.novelId);
  const dimmed = view.focused !== null && node.id !== view.focused && !joined.has(node.id);
  return { hidden, dimmed };
}

// --- Relations -----------------------------------------------------------------------------------------

export interface Relation {
  id: string;
  source: string;
  target: string;
  label: string;
  /** Always: relations are drawn by the writer. */
  manual: true;
  /** The book it was loaded from; none for a relation drawn since the last load. */
  book?: number;
}

export function relationsFromRows(rows: readonly WorldRelationship[]): Relation[] {
  return rows.map((row) => ({
    id: String(row.id),
    source: String(row.source),
    target: String(row.target),
    label: typeof row.label === "string" ? row.label : "",
    manual: true,
    ...(row.novel_id === null || row.novel_id === undefined ? {} : { book: Number(row.novel_id) }),
  }));
}

export function rowsFromRelations(relations: readonly Relation[]): WorldRelationship[] {
  return relations.map((relation) => ({ id: relation.id, source: relation.source, target: relation.target, label: relation.label, novel_id: relation.book ?? null }));
}

/** "manual-" and the time in milliseconds; a later millisecond when that id is taken (two in one instant). */
export function newRelation(relations: readonly Relation[], source: string, target: string, label: string, nowMs: number): Relation {
  const taken = new Set(relations.map((relation) => relation.id));
  let stamp = nowMs;
  while (taken.has(`manual-${stamp}`)) stamp += 1;
  return { id: `manual-${stamp}`, source, target, label, manual: true };
}

/** After a save, relations drawn since the load are filed under the first selected book, as written. */
export function filedUnder(relations: readonly Relation[], firstBook: number): Relation[] {
  return relations.map((relation) => (relation.book === undefined ? { ...relation, book: firstBook } : relation));
}

/** What the store holds of the list, to tell whether there are unsaved changes. */
export function relationsSignature(relations: readonly Relation[]): string {
  return JSON.stringify(relations.map((relation) => [relation.id, relation.source, relation.target, relation.label]));
}

export function deleteRelationLine(label: string): string {
  return `Borrar vínculo "${label}".`;
}

/** The selected books after a toggle, in the order the books were passed in. */
export function toggledBook(selected: readonly number[], book: number, order: readonly number[]): number[] {
  const on = selected.includes(book) ? selected.filter((id) => id !== book) : [...selected, book];
  return order.filter((id) => on.includes(id));
}
