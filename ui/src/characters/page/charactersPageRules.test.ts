import { describe, expect, it } from "vitest";
import { filterCharacters, newCharacterRecord, recordToStore } from "./charactersPageRules";

const LIST = [
  { id: 1, name: "Elena", role: "Protagonista", novel_id: 1, novel_title: "La Torre" },
  { id: 2, name: "Bruno", role: "Villano", novel_id: 2, novel_title: "El Puerto" },
  { id: 3, name: "Irene", role: "Secundario", novel_id: 1, novel_title: "La Torre" },
];

describe("characters page", () => {
  it.each([
    ["an empty search shows all", "", "", [1, 2, 3]],
    ["a role finds whatever the name", "prot", "", [1]],
    ["a novel title", "puerto", "", [2]],
    ["the novel filter alone", "", "1", [1, 3]],
    ["filter and search together", "IRE", "1", [3]],
    ["filter and a search of another novel", "bruno", "1", []],
  ])("%s", (_case, search, filter, ids) => {
    expect(filterCharacters(LIST, search, filter).map((c) => c.id)).toEqual(ids);
  });

  it("a new character takes the filtered novel, else the first, else none", () => {
    expect(newCharacterRecord("2", [{ id: 1 }]).novel_id).toBe(2);
    expect(newCharacterRecord("", [{ id: 5 }, { id: 1 }]).novel_id).toBe(5);
    expect(newCharacterRecord("", []).novel_id).toBeNull();
    expect(JSON.parse(newCharacterRecord("", []).metadata)).toEqual({ tags: [], traits: [], visuals: { colors: [] }, vitals: { age: "", height: "", origin: "", archetype: "" } });
  });

  it.each([
    ["without novel takes the filtered one", { name: "X", novel_id: null }, "4", { novel_id: 4, description: "" }],
    ["without novel nor filter is refused", { name: "X", novel_id: null }, "", null],
    ["without name is refused", { name: "", novel_id: 1 }, "", null],
    ["an existing one keeps its id and stores its home and shared novels", { id: 9, name: "X", novel_id: 3, secondary_novels: "[1]" }, "", { id: 9, novel_id: 3, secondary_novels: "[1]" }],
  ])("a save %s", (_case, record, filter, expected) => {
    const stored = recordToStore({ metadata: "{}", secondary_novels: "[]", ...record }, filter);
    if (expected === null) expect(stored).toBeNull();
    else expect(stored).toMatchObject(expected);
  });
});
