import { describe, expect, it } from "vitest";
import { archiveConfirmation, filterEntries, sortEntries, toLibraryEntry, type SortKey } from "./libraryRules";

interface Row {
  id: number;
  title: string;
  description: string | null;
  saga: string | null;
  created_at: string | null;
}

const row = (id: number, title: string, extra: Partial<Row> = {}): Row => ({
  id,
  title,
  description: null,
  saga: null,
  created_at: "2025-01-01 10:00:00",
  ...extra,
});

describe("library filter", () => {
  const novels = [
    row(4, "El Despertar", { description: "Una maga despierta", saga: "Crónicas del Alba" }),
    row(3, "Sombras", { description: "Ciudad sin sol" }),
    row(2, "despertar tardío"),
    row(1, "Canción", { saga: "Ecos" }),
  ];
  const ids = (filter: string) => filterEntries(novels, filter).map((n) => n.id);

  it.each([
    ["empty filter shows all", "", [4, 3, 2, 1]],
    ["only spaces show all", "   ", [4, 3, 2, 1]],
    ["case is ignored", "DESPERTAR", [4, 2]],
    ["a leading space is part of the match", " despertar", [4]],
    ["a trailing space is part of the match", "sombras ", []],
    ["description-only match", "sin sol", [3]],
    ["saga-only match", "ecos", [1]],
    ["saga-only match of a novel with a description", "alba", [4]],
    ["no accent folding", "cancion", []],
    ["accented text matches itself", "canción", [1]],
    ["no match", "dragón", []],
  ])("%s", (_, filter, expected) => {
    expect(ids(filter)).toEqual(expected);
  });
});

describe("library sorts keep load order (id descending) for ties", () => {
  // Load order: id descending. 5 and 4 share a second; 3 and 2 share a title.
  const loaded = [
    row(5, "beta", { created_at: "2025-03-01 09:00:00" }),
    row(4, "Alfa", { created_at: "2025-03-01 09:00:00" }),
    row(3, "Ñu", { created_at: "2025-02-01 09:00:00" }),
    row(2, "Ñu", { created_at: "2025-04-01 09:00:00" }),
    row(1, "zeta", { created_at: "2025-01-01 09:00:00" }),
  ];

  it.each<[SortKey, number[]]>([
    ["newest", [2, 5, 4, 3, 1]],
    ["oldest", [1, 3, 5, 4, 2]],
    ["a-z", [4, 5, 3, 2, 1]],
    ["z-a", [1, 3, 2, 5, 4]],
  ])("%s", (key, expected) => {
    expect(sortEntries(loaded, key).map((n) => n.id)).toEqual(expected);
    expect(loaded.map((n) => n.id)).toEqual([5, 4, 3, 2, 1]);
  });

  it("compares database and fallback time stamps as moments", () => {
    const mixed = [
      row(3, "a", { created_at: "2025-01-31T18:05:09.500Z" }),
      row(2, "b", { created_at: "2025-01-31 18:05:10" }),
      row(1, "c", { created_at: null }),
    ];
    expect(sortEntries(mixed, "newest").map((n) => n.id)).toEqual([2, 3, 1]);
  });
});

describe("library entries", () => {
  it.each([
    ["JSON text", '["Fantasía","Drama"]', ["Fantasía", "Drama"]],
    ["a list as stored by the fallback store", ["Terror"], ["Terror"]],
    ["empty text", "", []],
    ["missing", null, []],
    ["not a list", '{"a":1}', []],
  ])("decodes categories from %s", (_, categories, expected) => {
    const entry = toLibraryEntry({ id: 1, title: "T", categories, chapter_count: 0, total_word_count: 0 });
    expect(entry.categories).toEqual(expected);
  });

  it("counts that the store did not give are 0", () => {
    const entry = toLibraryEntry({ id: 1, title: "T", chapter_count: Number.NaN, total_word_count: Number.NaN });
    expect([entry.chapter_count, entry.total_word_count]).toEqual([0, 0]);
  });

  it.each([
    ["archived", "Desarchivar Obra", "active"],
    ["active", "Archivar Obra", "archived"],
    ["draft", "Archivar Obra", "archived"],
    [null, "Archivar Obra", "archived"],
  ])("archive confirmation for status %s", (status, title, nextStatus) => {
    expect(archiveConfirmation({ title: "Sombras", status })).toMatchObject({ title, nextStatus });
  });
});
