import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { buildWorking, deleteMessage, handedOver, isBlank, listOf, overlaidGroup, pickColumns, projectLine, readStoredMetadata, wholeGroup, type Obj } from "./sheetRules";

let errors: { mock: { calls: unknown[][] } };
beforeEach(() => {
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

// A kind with one group overlaid key by key, one taken whole and one list, like the real kinds.
const DEFAULTS = { place: { climate: "", radar: { a: 50, b: 50 } }, power: { level: 1, tags: [] as string[] }, spells: [] as unknown[] };
const readSample = (stored: Obj) => ({
  ...stored,
  place: overlaidGroup(stored.place, DEFAULTS.place),
  power: wholeGroup(stored.power, DEFAULTS.power),
  spells: wholeGroup(stored.spells, DEFAULTS.spells),
});

describe("the working copy of a sheet", () => {
  it.each([
    { what: "missing metadata gives the defaults", metadata: undefined, meta: DEFAULTS, logged: false },
    { what: "an empty text gives the defaults", metadata: "", meta: DEFAULTS, logged: false },
    { what: "malformed text is logged and gives the defaults", metadata: '{"place":', meta: DEFAULTS, logged: true },
    { what: "JSON that is not an object is logged and gives the defaults", metadata: "[1]", meta: DEFAULTS, logged: true },
    {
      what: "a partial overlaid group keeps the other defaults; a stored object inside replaces the default whole",
      metadata: JSON.stringify({ place: { radar: { a: 9 } } }),
      meta: { ...DEFAULTS, place: { climate: "", radar: { a: 9 } } },
      logged: false,
    },
    {
      what: "a group taken whole keeps what it holds, without defaults filled in",
      metadata: { power: { tags: ["x"] } },
      meta: { ...DEFAULTS, power: { tags: ["x"] } },
      logged: false,
    },
    {
      what: "unknown members stay, at the top and inside an overlaid group",
      metadata: { notes: "secreto", extra: { a: 1 }, place: { climate: "Gélido", mine: true } },
      meta: { ...DEFAULTS, notes: "secreto", extra: { a: 1 }, place: { climate: "Gélido", radar: { a: 50, b: 50 }, mine: true } },
      logged: false,
    },
    {
      what: "a group of the wrong shape counts as absent",
      metadata: { place: "Gélido", power: [1], spells: { a: 1 } },
      meta: DEFAULTS,
      logged: false,
    },
    {
      what: "secondary_novels inside the metadata is not part of it",
      metadata: { secondary_novels: [9], notes: "n" },
      meta: { ...DEFAULTS, notes: "n" },
      logged: false,
    },
  ])("$what", ({ metadata, meta, logged }) => {
    const working = buildWorking({ id: 1, novel_id: 2, metadata, secondary_novels: "[3]" }, readSample, "Error parsing sample metadata");
    expect(working.meta).toEqual(meta);
    expect(working.books).toEqual({ home: 2, secondary: [3] });
    expect(errors.mock.calls.some(([message]) => message === "Error parsing sample metadata")).toBe(logged);
  });

  it("never logs the stored text", () => {
    readStoredMetadata('{"secreto": "el rey muere', "Error parsing sample metadata");
    expect(JSON.stringify(errors.mock.calls)).not.toContain("rey");
  });

  it("hands over the metadata as text without secondary_novels, the books to their columns", () => {
    const record = handedOver({
      row: { id: 4, name: "Faro", novel_id: 1, metadata: "{}", secondary_novels: "[]" },
      meta: { notes: "n", secondary_novels: [7] },
      books: { home: 5, secondary: [1, "6"] },
    });
    expect(record).toEqual({ id: 4, name: "Faro", novel_id: 5, metadata: '{"notes":"n"}', secondary_novels: "[1,6]" });
  });

  it("reads a list only when it is one", () => {
    expect(listOf([1])).toEqual([1]);
    expect(listOf({ a: 1 })).toEqual([]);
  });
});

describe("saving and deleting", () => {
  it.each([
    [undefined, true],
    ["   ", true],
    ["", true],
    [" Faro ", false],
  ])("name %j is missing: %s", (name, missing) => {
    expect(isBlank(name)).toBe(missing);
  });

  it("names exactly the kind's columns, with its fall-backs for missing or empty values", () => {
    const record = { id: 3, novel_id: 1, name: "Faro", type: "", image: undefined, novel_title: "X", parent_id: null };
    expect(pickColumns(record, ["novel_id", "name", "type", "image", "parent_id"], { type: "Región", parent_id: null })).toEqual({
      novel_id: 1,
      name: "Faro",
      type: "Región",
      parent_id: null,
    });
  });

  it.each([
    ["Faro", '¿Estás seguro de que quieres eliminar "Faro"?'],
    ["", "¿Estás seguro de que quieres eliminar esta ubicación?"],
    [null, "¿Estás seguro de que quieres eliminar esta ubicación?"],
  ])("the delete message for %j", (name, message) => {
    expect(deleteMessage("¿Estás seguro de que quieres eliminar ", name, "esta ubicación", "?")).toBe(message);
  });

  it("writes the home book's title in capitals, or the kind's text", () => {
    const novels = [{ id: 2, title: "La Torre" }];
    expect(projectLine("PROYECTO: ", novels, "2", "SIN ASIGNAR")).toBe("PROYECTO: LA TORRE");
    expect(projectLine("PROYECTO: ", novels, 9, "SIN ASIGNAR")).toBe("PROYECTO: SIN ASIGNAR");
    expect(projectLine("MUNDO: ", novels, null, "")).toBe("MUNDO: ");
  });
});
