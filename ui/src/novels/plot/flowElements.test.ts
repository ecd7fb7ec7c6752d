import { describe, expect, it } from "vitest";
import type { Chapter } from "@/data/records";
import { boardLayout, type Connection } from "./boardRules";
import { kindFromId, toFlowEdges, toFlowNodes } from "./flowElements";

const chapter = (id: number, extra: Partial<Chapter> = {}): Chapter => ({ id, novel_id: 1, title: `C${id}`, characters: "[1]", metadata: "{}", ...extra });

describe("canvas nodes", () => {
  it("keeps the node of an unchanged item when the chapter list is read again, and rebuilds a changed one with its size", () => {
    const first = toFlowNodes(boardLayout([chapter(1), chapter(2)], [], null), []);
    const shown = first.map((node) => ({ ...node, measured: { width: 280, height: 190 }, selected: node.id === "2" }));
    const reread = boardLayout([chapter(1), chapter(2, { metadata: '{"position":{"x":5,"y":6}}', updated_at: "later" })], [], null);
    const [one, two] = toFlowNodes(reread, shown);
    expect(one).toBe(shown[0]);
    expect(two).not.toBe(shown[1]);
    expect(two).toMatchObject({ id: "2", position: { x: 5, y: 6 }, measured: { width: 280, height: 190 }, selected: true });
  });
});

describe("canvas edges", () => {
  const connection = (source: string, target: string, handles: Partial<Connection> = {}): Connection => ({
    id: `${source}>${target}`,
    source,
    target,
    label: "",
    type: "custom",
    data: {},
    ...handles,
  });

  it.each([
    ["chapter to chapter", connection("1", "2"), "right", "left"],
    ["note to token", connection("note-1", "char-3-4"), "bottom", "top"],
    ["token to note", connection("char-3-4", "note-1"), "top", "top"],
    ["drawn this session", connection("char-3-4", "2", { sourceHandle: "left", targetHandle: "right" }), "left", "right"],
  ])("%s attaches to %s and %s", (_case, given, sourceHandle, targetHandle) => {
    expect(toFlowEdges([given], kindFromId)[0]).toMatchObject({ sourceHandle, targetHandle, type: "custom" });
  });
});
