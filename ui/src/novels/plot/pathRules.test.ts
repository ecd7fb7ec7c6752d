import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Chapter } from "@/data/records";
import { highlightedConnections, isOnPath } from "./pathRules";

// Unreadable JSON in the fixtures is logged by design.
beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});

const chapters: Array<Pick<Chapter, "id" | "characters">> = [
  { id: 1, characters: "[7, 8]" },
  { id: 2, characters: '["7"]' },
  { id: 3, characters: "[8]" },
  { id: 4, characters: [7] },
  { id: 5, characters: "no es json" },
  { id: 6, characters: null },
];

const connections = [
  { id: "1-2", source: "1", target: "2" },
  { id: "2-4", source: "2", target: "4" },
  { id: "1-3", source: "1", target: "3" },
  { id: "note", source: "note-1", target: "1" },
  { id: "token", source: "char-7-1", target: "2" },
  { id: "gone", source: "1", target: "99" },
];

describe("character paths", () => {
  it.each([
    [7, [1, 2, 4]],
    ["7", [1, 2, 4]],
    [8, [1, 3]],
    [9, []],
  ])("character %o lights chapters %o", (character, lit) => {
    expect(chapters.filter((chapter) => isOnPath(chapter, character)).map((chapter) => chapter.id)).toEqual(lit);
  });

  it.each([
    [7, ["1-2", "2-4"]],
    [8, ["1-3"]],
    [9, []],
    [null, []],
  ])("character %o highlights connections %o, never one to a note, a token or a missing chapter", (character, lit) => {
    expect([...highlightedConnections(connections, chapters, character)]).toEqual(lit);
  });
});
