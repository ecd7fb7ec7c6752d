import { describe, expect, it } from "vitest";
import { boardNotes, headerTotals, novelLanguage, toggledNovelStatus, toWorkspaceNovel } from "./workspaceRules";

describe("header totals", () => {
  it.each([
    ["no chapters", [], { words: 0, chapters: 0 }],
    ["archived chapters count like any other", [{ word_count: 1200, status: "archived" }, { word_count: 300, status: "draft" }], { words: 1500, chapters: 2 }],
    ["a missing or null count is 0", [{}, { word_count: null }, { word_count: 7 }], { words: 7, chapters: 3 }],
    ["counts read as text from a store", [{ word_count: "40" as unknown as number }, { word_count: 2 }], { words: 42, chapters: 2 }],
  ])("%s", (_, chapters, expected) => {
    expect(headerTotals(chapters)).toEqual(expected);
  });
});

describe("workspace novel", () => {
  it("decodes its JSON columns, with empty values as empty lists and objects", () => {
    const novel = toWorkspaceNovel({
      id: 3,
      title: "Sombras",
      categories: '["Drama"]',
      tags: "",
      plotting_data: '{"nodes":[{"id":"n1"}]}',
      language: "",
    });
    expect(novel).toMatchObject({ categories: ["Drama"], tags: [], plotting_data: { nodes: [{ id: "n1" }] } });
    expect(boardNotes(novel)).toEqual([{ id: "n1" }]);
    expect(novelLanguage(novel)).toBe("es-MX");
    expect(boardNotes(toWorkspaceNovel({ id: 4, title: "x", plotting_data: null }))).toEqual([]);
  });

  it.each([
    ["archived", "active"],
    ["active", "archived"],
    [null, "archived"],
  ])("archive toggle from %s gives %s", (status, next) => {
    expect(toggledNovelStatus(status)).toBe(next);
  });
});
