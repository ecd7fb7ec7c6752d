// The plot board's rules: where cards go, the notes and tokens as stored, connections and their ids.
// Plain functions; the canvas components only wire them up.
import type { Chapter, Character, PlotEdge } from "@/data/records";
import { sameId } from "@/data/ids";
import { safeParse } from "@/data/safeParse";

export interface XY {
  x: number;
  y: number;
}

export type ItemType = "chapterNode" | "noteNode" | "characterNode";

export interface NoteData {
  content: string;
  [field: string]: unknown;
}

export interface TokenData {
  characterId: number | string;
  name: string;
  image: string | null;
  [field: string]: unknown;
}

/** A sticky note or a character token as kept in the novel's `plotting_data.nodes`. */
export type BoardItem =
  | { id: string; type: "noteNode"; position: XY; data: NoteData }
  | { id: string; type: "characterNode"; position: XY; data: TokenData };

/** A narrative connection; the handles are known only for connections drawn while the workspace is open. */
export interface Connection {
  id: string;
  source: string;
  target: string;
  label: string;
  type: string;
  /** The stored `metadata`; `color` is the line's colour. */
  data: Record<string, unknown>;
  sourceHandle?: string;
  targetHandle?: string;
}

export const DEFAULT_COLOR = "#ec4899";
export const NEW_ITEM_POSITION: XY = { x: 100, y: 100 };
const COLUMNS = 3;
const COLUMN_WIDTH = 400;
const ROW_HEIGHT = 350;

/** Three cards to a row, 400 units across and 350 down, by the card's index. */
export function gridPosition(index: number): XY {
  return { x: (index % COLUMNS) * COLUMN_WIDTH, y: Math.floor(index / COLUMNS) * ROW_HEIGHT };
}

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

function readXY(value: unknown): XY | null {
  if (!isObject(value)) return null;
  const { x, y } = value;
  return typeof x === "number" && Number.isFinite(x) && typeof y === "number" && Number.isFinite(y) ? { x, y } : null;
}

/** The card's stored place, or the grid place of its index when it has none or its metadata cannot be read. */
export function chapterPosition(chapter: Pick<Chapter, "metadata">, index: number): XY {
  const metadata = safeParse<unknown>(chapter.metadata, {});
  return (isObject(metadata) ? readXY(metadata.position) : null) ?? gridPosition(index);
}

/** The stored notes and tokens; an entry without `type` is a note, one that is not an item at all is left out. */
export function readBoardItems(nodes: unknown): BoardItem[] {
  if (!Array.isArray(nodes)) return [];
  const items: BoardItem[] = [];
  for (const entry of nodes) {
    if (!isObject(entry) || (typeof entry.id !== "string" && typeof entry.id !== "number")) continue;
    const position = readXY(entry.position) ?? NEW_ITEM_POSITION;
    const data = isObject(entry.data) ? entry.data : {};
    const id = String(entry.id);
    if (entry.type === "characterNode") {
      items.push({
        id,
        type: "characterNode",
        position,
        data: {
          ...data,
          characterId: typeof data.characterId === "number" || typeof data.characterId === "string" ? data.characterId : "",
          name: typeof data.name === "string" ? data.name : "",
          image: typeof data.image === "string" ? data.image : null,
        },
      });
    } else {
      items.push({ id, type: "noteNode", position, data: { ...data, content: typeof data.content === "string" ? data.content : "" } });
    }
  }
  return items;
}

export function newNote(now: number): BoardItem {
  return { id: `note-${now}`, type: "noteNode", position: NEW_ITEM_POSITION, data: { content: "" } };
}

/** A token copies the character's name and picture when it is made. */
export function newToken(character: Pick<Character, "id" | "name" | "image">, now: number): BoardItem {
  return {
    id: `char-${character.id}-${now}`,
    type: "characterNode",
    position: NEW_ITEM_POSITION,
    data: { characterId: character.id, name: character.name, image: character.image ?? null },
  };
}

export function withItemPosition(items: readonly BoardItem[], id: string, position: XY): BoardItem[] {
  return items.map((item) => (item.id === id ? { ...item, position } : item));
}

export function withNoteContent(items: readonly BoardItem[], id: string, content: string): BoardItem[] {
  return items.map((item) => (item.id === id && item.type === "noteNode" ? { ...item, data: { ...item.data, content } } : item));
}

export function withoutItem(items: readonly BoardItem[], id: string): BoardItem[] {
  return items.filter((item) => item.id !== id);
}

// Connection points: the first of each list is where a connection read from the store attaches.
const HANDLES: Record<ItemType, { outgoing: string[]; incoming: string[] }> = {
  chapterNode: { outgoing: ["right"], incoming: ["left"] },
  noteNode: { outgoing: ["bottom"], incoming: ["top"] },
  characterNode: { outgoing: ["top", "right", "bottom", "left"], incoming: [] },
};

export function itemHandles(type: ItemType): { outgoing: readonly string[]; incoming: readonly string[] } {
  return HANDLES[type];
}

/** The handle a connection without stored handles starts from: the item's first outgoing one. */
export function firstSourceHandle(type: ItemType): string {
  return HANDLES[type].outgoing[0] ?? "";
}

/** The handle it ends at: the item's first incoming one, or its first handle when it has none. */
export function firstTargetHandle(type: ItemType): string {
  const { incoming, outgoing } = HANDLES[type];
  return incoming[0] ?? outgoing[0] ?? "";
}

const ID_PREFIX = "plot-";

export interface Ends {
  source: string;
  target: string;
  sourceHandle?: string | null;
  targetHandle?: string | null;
}

/** Two items joined through the same two handles always get the same id. */
export function connectionId({ source, sourceHandle, target, targetHandle }: Ends): string {
  return `${ID_PREFIX}${source}${sourceHandle ?? ""}-${target}${targetHandle ?? ""}`;
}

function colorOf(data: Record<string, unknown>): string {
  return typeof data.color === "string" && /^#[0-9a-f]{6}$/i.test(data.color) ? data.color : DEFAULT_COLOR;
}

export function connectionColor(connection: Pick<Connection, "data">): string {
  return colorOf(connection.data);
}

/**
 * Adds the connection unless one with the same id is there already (the same items through the same
 * handles, also when the stored one came back without its handles); then the list given is returned as it is.
 */
export function addConnection(list: readonly Connection[], ends: Ends, label: string, color: string): readonly Connection[] {
  const id = connectionId(ends);
  if (list.some((connection) => connection.id === id)) return list;
  const added: Connection = { id, source: ends.source, target: ends.target, label, type: "custom", data: { color } };
  if (ends.sourceHandle) added.sourceHandle = ends.sourceHandle;
  if (ends.targetHandle) added.targetHandle = ends.targetHandle;
  return [...list, added];
}

/** A stored connection (a `plot_edges` row, or the fallback store's entry) as the board holds it. */
export function readConnection(row: PlotEdge): Connection {
  const stored = row.data !== undefined ? row.data : safeParse<unknown>(row.metadata, {});
  // Highlighting is view state: a stored `highlighted` key means nothing.
  const { highlighted: _ignored, ...data } = isObject(stored) ? stored : {};
  return {
    id: String(row.id),
    source: String(row.source ?? ""),
    target: String(row.target ?? ""),
    label: typeof row.label === "string" ? row.label : "",
    type: typeof row.type === "string" && row.type !== "" ? row.type : "smoothstep",
    data,
  };
}

/** What is stored of a connection: never its handles. */
export function toStoredEdge(connection: Connection): PlotEdge {
  const { id, source, target, label, type, data } = connection;
  return { id, source, target, label, type, data };
}

/** Case-insensitive substring match on a name; an empty search matches all. */
export function matching<T>(list: readonly T[], search: string, name: (entry: T) => string | null | undefined): T[] {
  const wanted = search.trim().toLowerCase();
  if (wanted === "") return [...list];
  return list.filter((entry) => (name(entry) ?? "").toLowerCase().includes(wanted));
}

/** Reset layout: every chapter card goes to the grid place of its index in the board's item list. */
export function resetPositions(items: readonly { id: string; type?: string }[]): Array<{ id: string; position: XY }> {
  const moved: Array<{ id: string; position: XY }> = [];
  items.forEach((item, index) => {
    if (item.type === "chapterNode") moved.push({ id: item.id, position: gridPosition(index) });
  });
  return moved;
}

export interface ChapterCardData {
  chapter: Chapter;
  [field: string]: unknown;
}

/** One item of the board as laid out: chapter cards, then the notes and tokens. */
export type LaidOutItem =
  | { id: string; type: "chapterNode"; position: XY; data: ChapterCardData }
  | BoardItem;

/**
 * The board's items: the chapter cards in list order (only the chosen chapter's when one is chosen, then
 * at index 0), followed by every note and token.
 */
export function boardLayout(
  chapters: readonly Chapter[],
  items: readonly BoardItem[],
  chosenChapterId: number | null,
): LaidOutItem[] {
  const shown = chosenChapterId === null ? chapters : chapters.filter((chapter) => sameId(chapter.id, chosenChapterId));
  const cards: LaidOutItem[] = shown.map((chapter, index) => ({
    id: String(chapter.id),
    type: "chapterNode",
    position: chapterPosition(chapter, index),
    data: { chapter },
  }));
  return [...cards, ...items];
}

/** Only connections whose two items are on the board are drawn (a deleted chapter's stay stored). */
export function drawnConnections<T extends Pick<Connection, "source" | "target">>(connections: readonly T[], shownIds: ReadonlySet<string>): T[] {
  return connections.filter((connection) => shownIds.has(connection.source) && shownIds.has(connection.target));
}
