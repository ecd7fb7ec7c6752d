import { describe, expect, it } from "vitest";
import { sagaVersions } from "./versionRules";

describe("saga versions", () => {
  const current = { id: 1, name: "Elena Vance", novel_id: 10 };
  const candidates = [
    { id: 5, name: "  elena VANCE ", novel_id: 20 },
    { id: 1, name: "Elena Vance", novel_id: 10 },
    { id: 6, name: "Otra", novel_id: 30, metadata: JSON.stringify({ parent_id: 1 }) },
    { id: 7, name: "Elena vance", novel_id: 10 },
    { id: 8, name: "Nadie", novel_id: 10, metadata: "{roto" },
    { id: 9, name: "", novel_id: 10 },
  ];

  it("finds versions by id, name, link id and parent, the same novel first, with their marks", () => {
    const found = sagaVersions(current, undefined, candidates).map(({ character, current: isCurrent, localDuplicate }) => [character.id, isCurrent, localDuplicate]);
    expect(found).toEqual([
      [1, true, false],
      [7, false, true],
      [5, false, false],
      [6, false, false],
    ]);
  });

  it("a stored parent_id becomes the link id", () => {
    const child = { id: 2, name: "Hija", novel_id: 10 };
    const ids = sagaVersions(child, 4, [{ id: 4, name: "Madre", novel_id: 20 }, { id: 3, name: "Otra", novel_id: 20, metadata: { parent_id: 4 } }, child]);
    expect(ids.map((v) => v.character.id)).toEqual([2, 4, 3]);
  });

  it("a name of blanks matches nothing", () => {
    expect(sagaVersions({ name: " " }, undefined, [{ id: 3, name: "" }])).toEqual([]);
  });
});
