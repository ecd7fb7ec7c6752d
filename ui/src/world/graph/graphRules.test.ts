import { describe, expect, it } from "vitest";
import type { WorldLists } from "../shared";
import {
  ALL_FILTERS_ON,
  buildNodes,
  entityNodes,
  filedUnder,
  GRAPH_KINDS,
  graphInput,
  joinedTo,
  laidOut,
  lookOf,
  newRelation,
  relationsFromRows,
  relationsSignature,
  rowsFromRelations,
  toggledBook,
  type GraphInput,
  type Relation,
  type View,
} from "./graphRules";

const empty: GraphInput = { characters: [], locations: [], factions: [], magicSystems: [], timelineEvents: [], items: [] };
const input: GraphInput = {
  ...empty,
  items: [{ id: 9, novel_id: 1, name: "Espada" }],
  timelineEvents: [{ id: 4, novel_id: 2, title: "La Caída" }],
  characters: [
    { id: 1, novel_id: 1, name: "Elena" },
    { id: 2, novel_id: 2, name: "Darío" },
  ],
  locations: [{ id: 1, novel_id: 1, name: "Faro" }],
};
const rel = (source: string, target: string, extra: Partial<Relation> = {}): Relation => ({ id: `${source}>${target}`, source, target, label: "", manual: true, ...extra });

describe("nodes from the world lists", () => {
  it("builds one node per entity in the kind order, ids by kind prefix, events named by their title", () => {
    expect(entityNodes(input).map((node) => [node.id, node.label, node.kind.typeLabel, node.novelId])).toEqual([
      ["char-1", "Elena", "Personaje", 1],
      ["char-2", "Darío", "Personaje", 2],
      ["loc-1", "Faro", "Ubicación", 1],
      ["time-4", "La Caída", "Evento", 2],
      ["item-9", "Espada", "Objeto", 1],
    ]);
  });

  it("draws only the entities whose home book is linked", () => {
    const lists = { ...empty, characters: [{ id: 1, novel_id: 1 }, { id: 2, novel_id: "3" }, { id: 3, novel_id: null }], locations: [{ id: 5, novel_id: 4 }] };
    const drawn = graphInput(lists as unknown as WorldLists, [3, 1]);
    expect(drawn.characters.map((row) => row.id)).toEqual([1, 2]);
    expect(drawn.locations).toEqual([]);
  });

  it("opens with every entity in one column, since the first layout ignores the relations", () => {
    const nodes = buildNodes(input, new Map());
    expect(new Set(nodes.map((node) => node.position.x)).size).toBe(1);
    expect(new Set(nodes.map((node) => node.position.y)).size).toBe(nodes.length);
  });

  it("keeps every position when no entity is new, and lays all out again when one is", () => {
    const first = buildNodes(input, new Map());
    const moved = new Map(first.map((node) => [node.id, { x: node.position.x + 1000, y: node.position.y }]));
    expect(buildNodes(input, moved).map((node) => node.position)).toEqual([...moved.values()]);

    const grown = { ...input, factions: [{ id: 7, novel_id: 1, name: "Gremio" }] };
    const relaid = buildNodes(grown, moved);
    expect(relaid.find((node) => node.id === "fac-7")).toBeDefined();
    expect(relaid.every((node) => node.position.x < 1000)).toBe(true);
  });
});

describe("the layered layout", () => {
  const ids = ["char-1", "loc-1", "fac-1", "item-1"];

  it("puts the end of a relation in a later layer, left to right, and leaves unjoined nodes in the first", () => {
    const placed = new Map(laidOut(ids.map((id) => ({ id, position: { x: 0, y: 0 } })), [rel("char-1", "loc-1"), rel("loc-1", "fac-1")]).map((node) => [node.id, node.position]));
    const x = (id: string) => placed.get(id)!.x;
    expect(x("char-1")).toBeLessThan(x("loc-1"));
    expect(x("loc-1")).toBeLessThan(x("fac-1"));
    expect(x("item-1")).toBe(x("char-1"));
    // 220 wide boxes with 150 between layers.
    expect(x("loc-1") - x("char-1")).toBe(370);
  });

  it("ignores relations to entities that are gone and relations of a node to itself", () => {
    const nodes = ids.map((id) => ({ id, position: { x: 0, y: 0 } }));
    expect(laidOut(nodes, [rel("char-1", "char-1"), rel("char-1", "time-99")])).toEqual(laidOut(nodes, []));
  });
});

describe("which nodes show and which are dimmed", () => {
  const node = (id: string, kindIndex: number, novelId: number | null) => ({ id, kind: GRAPH_KINDS[kindIndex]!, novelId });
  const view = (extra: Partial<View> = {}): View => ({ filters: ALL_FILTERS_ON, books: [1, 2], focused: null, ...extra });
  const relations = [rel("char-1", "loc-1"), rel("fac-3", "char-1")];

  it.each<[string, ReturnType<typeof node>, View, { hidden: boolean; dimmed: boolean }]>([
    ["a node of a selected book with its filter on shows", node("char-2", 0, 2), view(), { hidden: false, dimmed: false }],
    ["its kind's filter off hides it", node("loc-1", 1, 1), view({ filters: { ...ALL_FILTERS_ON, locations: false } }), { hidden: true, dimmed: false }],
    ["another kind's filter off does not", node("loc-1", 1, 1), view({ filters: { ...ALL_FILTERS_ON, magic: false } }), { hidden: false, dimmed: false }],
    ["its book switched off hides it", node("char-2", 0, 2), view({ books: [1] }), { hidden: true, dimmed: false }],
    ["a node without a book is hidden", node("char-5", 0, null), view(), { hidden: true, dimmed: false }],
    ["the focused node is not dimmed", node("char-1", 0, 1), view({ focused: "char-1" }), { hidden: false, dimmed: false }],
    ["a node a relation leads to from the focused one is not dimmed", node("loc-1", 1, 1), view({ focused: "char-1" }), { hidden: false, dimmed: false }],
    ["nor one a relation leads from to it", node("fac-3", 2, 1), view({ focused: "char-1" }), { hidden: false, dimmed: false }],
    ["an unrelated node is dimmed", node("char-2", 0, 2), view({ focused: "char-1" }), { hidden: false, dimmed: true }],
    ["relations of other nodes do not count", node("fac-3", 2, 1), view({ focused: "loc-1" }), { hidden: false, dimmed: true }],
  ])("%s", (_, subject, shown, expected) => {
    expect(lookOf(subject, shown, shown.focused === null ? new Set() : joinedTo(shown.focused, relations))).toEqual(expected);
  });

  it("focusing an entity without relations dims every other node", () => {
    const joined = joinedTo("item-9", relations);
    const others = [node("char-1", 0, 1), node("loc-1", 1, 1), node("fac-3", 2, 1)];
    expect(others.every((other) => lookOf(other, view({ focused: "item-9" }), joined).dimmed)).toBe(true);
  });
});

describe("the relation list", () => {
  it("names a new relation manual- and the time, a later millisecond when two fall in one", () => {
    const first = newRelation([], "char-1", "loc-1", "vive en", 1700);
    expect(first).toEqual({ id: "manual-1700", source: "char-1", target: "loc-1", label: "vive en", manual: true });
    const taken = [first, { ...first, id: "manual-1701" }];
    expect(newRelation(taken, "char-1", "fac-1", "", 1700).id).toBe("manual-1702");
  });

  it("reads stored rows with their book, and writes relations drawn since the load without one", () => {
    const loaded = relationsFromRows([{ id: "manual-1", novel_id: 2, source: "char-1", target: "loc-1", label: null }]);
    expect(loaded).toEqual([{ id: "manual-1", source: "char-1", target: "loc-1", label: "", manual: true, book: 2 }]);
    const drawn = newRelation(loaded, "loc-1", "fac-3", "frontera", 5);
    expect(rowsFromRelations([...loaded, drawn]).map((row) => row.novel_id)).toEqual([2, null]);
  });

  it("files relations drawn since the load under the first selected book once saved; ids never change", () => {
    const list = [rel("char-1", "loc-1", { book: 2 }), rel("loc-1", "fac-3")];
    const filed = filedUnder(list, 1);
    expect(filed.map((relation) => [relation.id, relation.book])).toEqual([
      ["char-1>loc-1", 2],
      ["loc-1>fac-3", 1],
    ]);
    // Saving again writes the same rows.
    expect(rowsFromRelations(filedUnder(filed, 1))).toEqual(rowsFromRelations(filed));
    expect(relationsSignature(filed)).toBe(relationsSignature(list));
  });

  it.each<[string, Relation[], Relation[], boolean]>([
    ["the same list", [rel("a", "b")], [rel("a", "b")], true],
    ["a relation more", [rel("a", "b")], [rel("a", "b"), rel("b", "c")], false],
    ["a relation fewer", [rel("a", "b"), rel("b", "c")], [rel("a", "b")], false],
    ["a label changed", [rel("a", "b", { label: "x" })], [rel("a", "b", { label: "y" })], false],
    ["only the book told apart", [rel("a", "b", { book: 1 })], [rel("a", "b")], true],
  ])("tells unsaved changes: %s", (_, stored, shown, same) => {
    expect(relationsSignature(shown) === relationsSignature(stored)).toBe(same);
  });
});

describe("selecting books", () => {
  it.each<[number[], number, number[]]>([
    [[1, 2, 3], 2, [1, 3]],
    [[1, 3], 2, [1, 2, 3]],
    [[3], 1, [1, 3]],
    [[1], 1, []],
  ])("from %j toggling %i gives %j, in the order the books came", (selected, book, expected) => {
    expect(toggledBook(selected, book, [1, 2, 3])).toEqual(expected);
  });
});
