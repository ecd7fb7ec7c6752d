// The board's items and connections as the canvas takes them.
import { MarkerType, type Edge, type Node } from "@xyflow/react";
import {
  DEFAULT_COLOR,
  firstSourceHandle,
  firstTargetHandle,
  type Connection,
  type ItemType,
  type LaidOutItem,
} from "./boardRules";

export type BoardNode = Node<Record<string, unknown>, ItemType>;
export type BoardEdge = Edge<{ connection: Connection }, "custom">;

/**
 * The laid-out items as canvas nodes. An item that has not changed keeps its node object, so the canvas
 * neither draws nor measures it again; a changed one keeps its measured size and its selection.
 */
export function toFlowNodes(items: readonly LaidOutItem[], previous: readonly BoardNode[]): BoardNode[] {
  const before = new Map(previous.map((node) => [node.id, node]));
  return items.map((item) => {
    const old = before.get(item.id);
    if (old !== undefined && sameData(old.data, item.data) && old.position.x === item.position.x && old.position.y === item.position.y) {
      return old;
    }
    const node: BoardNode = { id: item.id, type: item.type, position: item.position, data: item.data };
    if (old?.measured) node.measured = old.measured;
    if (old?.selected) node.selected = true;
    return node;
  });
}

/** Equal field by field, one level down: a chapter list read again gives new records with the same values. */
function sameData(a: Record<string, unknown>, b: Record<string, unknown>): boolean {
  if (a === b) return true;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => a[key] === b[key] || sameFields(a[key], b[key]));
}

function sameFields(a: unknown, b: unknown): boolean {
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  const x = a as Record<string, unknown>;
  const y = b as Record<string, unknown>;
  const keys = Object.keys(x);
  return keys.length === Object.keys(y).length && keys.every((key) => x[key] === y[key]);
}

const ARROW = { type: MarkerType.ArrowClosed, color: DEFAULT_COLOR } as const;

/** Connections as canvas edges; one read from the store attaches to its items' first handles. */
export function toFlowEdges(connections: readonly Connection[], typeOf: (id: string) => ItemType): BoardEdge[] {
  return connections.map((connection) => ({
    id: connection.id,
    source: connection.source,
    target: connection.target,
    sourceHandle: connection.sourceHandle ?? firstSourceHandle(typeOf(connection.source)),
    targetHandle: connection.targetHandle ?? firstTargetHandle(typeOf(connection.target)),
    type: "custom",
    markerEnd: ARROW,
    data: { connection },
  }));
}

/** An item's kind by its id, for ends not on the board: tokens and notes carry a prefix, chapters do not. */
export function kindFromId(id: string): ItemType {
  if (id.startsWith("char-")) return "characterNode";
  if (id.startsWith("note-")) return "noteNode";
  return "chapterNode";
}
