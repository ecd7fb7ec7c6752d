import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Chapter } from "@/data/records";
import {
  addConnection,
  boardLayout,
  chapterPosition,
  connectionId,
  drawnConnections,
  firstSourceHandle,
  firstTargetHandle,
  gridPosition,
  readBoardItems,
  readConnection,
  resetPositions,
  toStoredEdge,
  type Connection,
} from "./boardRules";
import { cardLook } from "./cardRules";

// Unreadable JSON in the fixtures is logged by design.
beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});

const chapter = (id: number, extra: Partial<Chapter> = {}): Chapter => ({ id, novel_id: 1, title: `Capítulo ${id}`, ...extra });

describe("card places", () => {
  it.each([
    [0, { x: 0, y: 0 }],
    [1, { x: 400, y: 0 }],
    [2, { x: 800, y: 0 }],
    [3, { x: 0, y: 350 }],
    [7, { x: 400, y: 700 }],
  ])("index %i goes to %o on the default grid", (index, place) => {
    expect(gridPosition(index)).toEqual(place);
  });

  it.each([
    ["a stored position", '{"position":{"x":-35.5,"y":12}}', { x: -35.5, y: 12 }],
    ["a position kept as an object by the fallback store", { position: { x: 5, y: 6 }, other: 1 }, { x: 5, y: 6 }],
    ["no position", '{"notes":"x"}', { x: 400, y: 350 }],
    ["empty metadata", "", { x: 400, y: 350 }],
    ["metadata that is not JSON", "{position:", { x: 400, y: 350 }],
    ["a position without numbers", '{"position":{"x":"10","y":null}}', { x: 400, y: 350 }],
    ["a list instead of an object", "[1,2]", { x: 400, y: 350 }],
  ])("%s", (_case, metadata, place) => {
    expect(chapterPosition({ metadata }, 4)).toEqual(place);
  });

  it("lays out chapter cards in list order before the notes and tokens; a chosen chapter alone at index 0", () => {
    const chapters = [chapter(7), chapter(3, { metadata: '{"position":{"x":9,"y":9}}' }), chapter(5)];
    const items = readBoardItems([{ id: "note-1", position: { x: 1, y: 2 }, data: { content: "a" } }]);
    expect(boardLayout(chapters, items, null).map((item) => [item.id, item.position])).toEqual([
      ["7", { x: 0, y: 0 }],
      ["3", { x: 9, y: 9 }],
      ["5", { x: 800, y: 0 }],
      ["note-1", { x: 1, y: 2 }],
    ]);
    expect(boardLayout(chapters, items, 5).map((item) => [item.id, item.position])).toEqual([
      ["5", { x: 0, y: 0 }],
      ["note-1", { x: 1, y: 2 }],
    ]);
  });

  it("reset layout moves only chapter cards, to the grid place of their index in the item list", () => {
    const items = [
      { id: "1", type: "chapterNode" },
      { id: "note-1", type: "noteNode" },
      { id: "2", type: "chapterNode" },
      { id: "char-4-1", type: "characterNode" },
      { id: "3", type: "chapterNode" },
    ];
    expect(resetPositions(items)).toEqual([
      { id: "1", position: { x: 0, y: 0 } },
      { id: "2", position: { x: 800, y: 0 } },
      { id: "3", position: { x: 400, y: 350 } },
    ]);
  });
});

describe("stored notes and tokens", () => {
  it("reads notes (also without a type) and tokens, and leaves out what is not an item", () => {
    const stored = [
      { id: "note-1", position: { x: 10, y: 20 }, data: { content: "idea" } },
      { id: "char-4-2", type: "characterNode", position: { x: 0, y: 0 }, data: { characterId: 4, name: "Ilse", image: "/p.png" } },
      { id: "note-3", type: "noteNode", data: { content: 7 } },
      "basura",
      { position: { x: 1, y: 1 } },
    ];
    expect(readBoardItems(stored)).toEqual([
      { id: "note-1", type: "noteNode", position: { x: 10, y: 20 }, data: { content: "idea" } },
      { id: "char-4-2", type: "characterNode", position: { x: 0, y: 0 }, data: { characterId: 4, name: "Ilse", image: "/p.png" } },
      { id: "note-3", type: "noteNode", position: { x: 100, y: 100 }, data: { content: "" } },
    ]);
    expect(readBoardItems({ nodes: [] })).toEqual([]);
  });
});

describe("connections", () => {
  const stored = (id: string, source: string, target: string): Connection => ({ id, source, target, label: "", type: "custom", data: {} });

  it("names a connection by its items and handles", () => {
    expect(connectionId({ source: "12", sourceHandle: "right", target: "note-5", targetHandle: "top" })).toBe("plot-12right-note-5top");
    expect(connectionId({ source: "12", sourceHandle: null, target: "13", targetHandle: undefined })).toBe("plot-12-13");
  });

  it.each([
    ["the same items through the same handles", { source: "1", sourceHandle: "right", target: "2", targetHandle: "left" }, 1],
    ["the same items through other handles", { source: "1", sourceHandle: "left", target: "2", targetHandle: "left" }, 2],
    ["the other direction", { source: "2", sourceHandle: "right", target: "1", targetHandle: "left" }, 2],
  ])("drawing %s again gives %i connection(s)", (_case, ends, count) => {
    const first = addConnection([], { source: "1", sourceHandle: "right", target: "2", targetHandle: "left" }, "causa", "#10b981");
    expect(first).toEqual([
      { id: "plot-1right-2left", source: "1", target: "2", label: "causa", type: "custom", data: { color: "#10b981" }, sourceHandle: "right", targetHandle: "left" },
    ]);
    const again = addConnection(first, ends, "otra", "#ec4899");
    expect(again).toHaveLength(count);
    if (count === 1) expect(again).toBe(first);
  });

  it("counts a connection read back without its handles as the same one", () => {
    const readBack = [readConnection({ id: "plot-1right-2left", source: "1", target: "2", label: "causa", type: "custom", metadata: '{"color":"#10b981"}' })];
    expect(readBack[0]).not.toHaveProperty("sourceHandle");
    expect(addConnection(readBack, { source: "1", sourceHandle: "right", target: "2", targetHandle: "left" }, "", "#ec4899")).toBe(readBack);
  });

  it.each([
    [
      "a database row",
      { id: "a", source: "1", target: "2", label: null, type: null, metadata: '{"color":"#3b82f6","highlighted":true}' },
      { id: "a", source: "1", target: "2", label: "", type: "smoothstep", data: { color: "#3b82f6" } },
    ],
    [
      "a fallback entry",
      { id: "b", source: "note-1", target: "3", label: "pista", type: "custom", data: { color: "#10b981" } },
      { id: "b", source: "note-1", target: "3", label: "pista", type: "custom", data: { color: "#10b981" } },
    ],
    [
      "unreadable metadata",
      { id: "c", source: "1", target: "2", label: "x", type: "custom", metadata: "{color" },
      { id: "c", source: "1", target: "2", label: "x", type: "custom", data: {} },
    ],
  ])("reads %s", (_case, row, read) => {
    expect(readConnection(row)).toEqual(read);
  });

  it("stores a connection without its handles", () => {
    const [drawn] = addConnection([], { source: "char-1-5", sourceHandle: "left", target: "3", targetHandle: "left" }, "", "#ffffff");
    expect(toStoredEdge(drawn!)).toEqual({ id: "plot-char-1-5left-3left", source: "char-1-5", target: "3", label: "", type: "custom", data: { color: "#ffffff" } });
  });

  it("does not draw a connection whose item is not on the board", () => {
    const list = [stored("a", "1", "2"), stored("b", "1", "99"), stored("c", "note-1", "1")];
    expect(drawnConnections(list, new Set(["1", "2", "note-1"])).map((c) => c.id)).toEqual(["a", "c"]);
  });

  it.each([
    ["chapterNode", "right", "left"],
    ["noteNode", "bottom", "top"],
    ["characterNode", "top", "top"],
  ] as const)("a connection read back attaches to a %s's first handles (%s out, %s in)", (type, out, incoming) => {
    expect([firstSourceHandle(type), firstTargetHandle(type)]).toEqual([out, incoming]);
  });
});

describe("card look", () => {
  it.each([
    [{ tension_level: null, plotting_color: "", arc_name: "" }, "#ec4899", 1, [false, false, false, false, false], "Historia"],
    [{ tension_level: 4, plotting_color: "#3b82f6", arc_name: "Huida" }, "#3b82f6", 4, [true, true, false, false, false], "Huida"],
    [{ tension_level: 10, plotting_color: null, arc_name: null }, "#ec4899", 10, [true, true, true, true, true], "Historia"],
    [{ tension_level: 9 }, "#ec4899", 9, [true, true, true, true, false], "Historia"],
  ])("%o", (fields, color, tension, dots, arc) => {
    expect(cardLook(fields)).toMatchObject({ color, fill: `${color}15`, border: `${color}30`, tension, litDots: dots, arc });
  });
});
