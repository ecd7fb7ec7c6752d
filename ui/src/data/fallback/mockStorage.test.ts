import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setClock } from "../clock";
import { mockStorage } from "./mockStorage";
import { fallbackStorage } from "./storage";

const T0 = new Date("2025-01-31T18:05:09.123Z");
const raw = (key: string) => fallbackStorage().getItem(key);
const put = (key: string, value: unknown) => fallbackStorage().setItem(key, typeof value === "string" ? value : JSON.stringify(value));

beforeEach(() => {
  fallbackStorage().clear();
  setClock(() => T0);
});
afterEach(() => setClock(null));

describe("fallback store: empty and defaults", () => {
  it("gives the default settings and no novels when nothing is stored", () => {
    expect(mockStorage.getSettings()).toEqual({
      name: "Escritor Anónimo",
      alias: "@autor",
      avatar: null,
      socials: { twitter: "", instagram: "", web: "" },
      theme: "dark",
      daily_goal: 1000,
      streak: 0,
      last_write_date: null,
    });
    expect(mockStorage.getNovels()).toEqual([]);
    expect(raw("user_settings")).toBeNull();
  });

  it("merges settings changes over the defaults and stamps them", () => {
    const settings = mockStorage.updateSettings({ name: "Ana" });
    expect(settings).toMatchObject({ name: "Ana", alias: "@autor", theme: "dark", updated_at: T0.toISOString() });
    expect(mockStorage.getSettings()).toEqual(settings);
  });
});

describe("fallback store: novels", () => {
  it("gives a new novel an id, the active status, a creation stamp, empty lists and es-MX", () => {
    const novel = mockStorage.saveNovel({ title: "Tinta", status: "archived" });
    expect(novel.id).toBeGreaterThanOrEqual(T0.getTime());
    expect(novel).toEqual({
      title: "Tinta",
      id: novel.id,
      status: "active",
      created_at: "2025-01-31T18:05:09.123Z",
      categories: [],
      tags: [],
      language: "es-MX",
    });
    expect(mockStorage.saveNovel({ title: "B", categories: ["x"], language: "en" })).toMatchObject({
      categories: ["x"],
      language: "en",
    });
    expect(mockStorage.getNovels().map((n) => n.title)).toEqual(["Tinta", "B"]);
  });

  it("makes distinct ids for records created in the same millisecond", () => {
    const ids = [mockStorage.saveNovel({ title: "a" }), mockStorage.saveNovel({ title: "b" })].map((n) => n.id);
    const chapter = mockStorage.saveChapter(ids[0], { title: "c" });
    expect(new Set([...ids, chapter.id]).size).toBe(3);
  });

  it("finds a novel to update by its id as number or text, and gives null for an unknown id", () => {
    const novel = mockStorage.saveNovel({ title: "Tinta" });
    setClock(() => new Date("2025-02-01T00:00:00Z"));
    expect(mockStorage.updateNovel(String(novel.id), { title: "Pluma" })).toMatchObject({
      id: novel.id,
      title: "Pluma",
      updated_at: "2025-02-01T00:00:00.000Z",
    });
    const before = raw("novels");
    expect(mockStorage.updateNovel(1, { title: "x" })).toBeNull();
    expect(raw("novels")).toBe(before);
  });

  it("deletes a novel with its chapter and character lists and leaves other novels alone", () => {
    const a = mockStorage.saveNovel({ title: "A" });
    const b = mockStorage.saveNovel({ title: "B" });
    for (const novel of [a, b]) {
      mockStorage.saveChapter(novel.id, { title: "c" });
      mockStorage.saveCharacter(novel.id, { name: "p" });
    }
    mockStorage.deleteNovel(a.id);
    expect(mockStorage.getNovels().map((n) => n.id)).toEqual([b.id]);
    expect([raw(`chapters_${a.id}`), raw(`characters_${a.id}`)]).toEqual([null, null]);
    expect(mockStorage.getChapters(b.id)).toHaveLength(1);
    expect(mockStorage.getCharacters(b.id)).toHaveLength(1);
  });
});

describe("fallback store: the save / update / delete pattern", () => {
  it.each([
    ["chapters", (n: number, r: object) => mockStorage.saveChapter(n, r), { status: "draft", summary: "" }],
    ["characters", (n: number, r: object) => mockStorage.saveCharacter(n, r), { status: "active", biography: "" }],
    ["locations", (n: number, r: object) => mockStorage.saveLocation(n, r), { secondary_novels: "[]" }],
    ["items", (n: number, r: object) => mockStorage.saveItem(n, r), { secondary_novels: "[]", parent_id: null, parent_type: null }],
    ["factions", (n: number, r: object) => mockStorage.saveFaction(n, r), { parent_id: null, parent_type: null }],
    ["cultures", (n: number, r: object) => mockStorage.saveCulture(n, r), {}],
  ] as const)("%s: a new record gets id, novel, stamps and the kind's defaults; given fields win", (_kind, save, defaults) => {
    const record = save(7, { name: "x" });
    expect(record.id).toBeGreaterThanOrEqual(T0.getTime());
    expect(record).toMatchObject({
      ...defaults,
      name: "x",
      novel_id: 7,
      created_at: T0.toISOString(),
      updated_at: T0.toISOString(),
    });
    const overridden = Object.fromEntries(Object.keys(defaults).map((field) => [field, "given"]));
    expect(save(7, { name: "y", ...overridden })).toMatchObject(overridden);
  });

  it("replaces the record with the same id, keeping its creation stamp, and appends a new one", () => {
    const first = mockStorage.saveChapter(3, { title: "uno" });
    setClock(() => new Date("2025-03-01T10:00:00Z"));
    const again = mockStorage.saveChapter(3, { ...first, title: "uno bis" });
    mockStorage.saveChapter(3, { title: "dos" });
    expect(again).toMatchObject({ id: first.id, created_at: first.created_at, updated_at: "2025-03-01T10:00:00.000Z" });
    expect(mockStorage.getChapters(3).map((c) => c.title)).toEqual(["uno bis", "dos"]);
  });

  it.each([
    ["text is stored unchanged", '{"a":1}', '{"a":1}'],
    ["an object is stored as its JSON text", { a: 1 }, '{"a":1}'],
    ["a missing metadata is stored as an empty object", undefined, "{}"],
  ])("metadata: %s", (_name, metadata, stored) => {
    expect(mockStorage.saveCharacter(1, { name: "p", metadata }).metadata).toBe(stored);
    expect(mockStorage.saveLocation(1, { name: "l", metadata }).metadata).toBe(stored);
  });

  it("updateCharacter with an id that is not in the list gives null and stores nothing", () => {
    mockStorage.saveCharacter(1, { name: "p" });
    const before = raw("characters_1");
    expect(mockStorage.updateCharacter(1, 999, { name: "q" })).toBeNull();
    expect(raw("characters_1")).toBe(before);
  });

  it("updateCharacter merges the changes into the stored record and never changes its id", () => {
    const stored = mockStorage.saveCharacter(1, { name: "p", role: "Héroe" });
    const updated = mockStorage.updateCharacter(1, stored.id, { name: "q", id: 5 });
    expect(updated).toMatchObject({ id: stored.id, name: "q", role: "Héroe" });
    expect(mockStorage.getCharacters(1)).toEqual([updated]);
  });

  it("deletes by id from the novel's own list only", () => {
    const a = mockStorage.saveNote(1, { title: "a" });
    const b = mockStorage.saveNote(1, { title: "b" });
    mockStorage.deleteNote(2, a.id);
    mockStorage.deleteNote(1, a.id);
    expect(mockStorage.getNotes(1)).toEqual([b]);
  });
});

describe("fallback store: reading across novels and membership", () => {
  it("gives every novel's records in novel order with novel_title, skipping lists of deleted novels", () => {
    const a = mockStorage.saveNovel({ title: "A" });
    const b = mockStorage.saveNovel({ title: "B" });
    mockStorage.saveCharacter(b.id, { name: "de B" });
    mockStorage.saveCharacter(a.id, { name: "de A" });
    put("characters_424242", [{ id: 1, name: "huérfano" }]);
    expect(mockStorage.getAllCharacters().map((c) => [c.name, c.novel_title])).toEqual([
      ["de A", "A"],
      ["de B", "B"],
    ]);
  });

  it("a location of novel A shared with B is read for B, but saving a location of B stores only B's list", () => {
    const a = mockStorage.saveNovel({ title: "A" });
    const b = mockStorage.saveNovel({ title: "B" });
    const shared = mockStorage.saveLocation(a.id, { name: "Puerto", secondary_novels: JSON.stringify([b.id]) });
    mockStorage.saveItem(a.id, { name: "Espada", secondary_novels: [String(b.id)] });
    const ownOfA = raw(`locations_${a.id}`);

    expect(mockStorage.getLocations(b.id).map((l) => l.name)).toEqual(["Puerto"]);
    expect(mockStorage.getItems(b.id).map((i) => i.name)).toEqual(["Espada"]);

    mockStorage.saveLocation(b.id, { name: "Bosque" });
    expect(raw(`locations_${a.id}`)).toBe(ownOfA);
    expect(JSON.parse(raw(`locations_${b.id}`) ?? "[]")).toEqual([expect.objectContaining({ name: "Bosque", novel_id: b.id })]);
    expect(mockStorage.getLocations(b.id).map((l) => l.name)).toEqual(["Puerto", "Bosque"]);
    expect(mockStorage.getLocations(a.id).map((l) => l.id)).toEqual([shared.id]);
  });
});

describe("fallback store: versions, plot board and lexicon", () => {
  it("appends versions with their chapter, content and note", () => {
    const first = mockStorage.saveSnapshot(9, "<p>uno</p>", "antes");
    mockStorage.saveSnapshot(9, "<p>dos</p>", "después");
    expect(first.id).toBeGreaterThanOrEqual(T0.getTime());
    expect(first).toEqual({ id: first.id, chapter_id: 9, content: "<p>uno</p>", note: "antes", created_at: T0.toISOString() });
    expect(mockStorage.getSnapshots(9).map((s) => s.note)).toEqual(["antes", "después"]);
    mockStorage.deleteSnapshot(9, first.id);
    expect(mockStorage.getSnapshots(9).map((s) => s.note)).toEqual(["después"]);
  });

  it("replaces a novel's whole list of connections", () => {
    mockStorage.saveEdges(4, [{ id: "e1", source: "a", target: "b" }]);
    mockStorage.saveEdges(4, [{ id: "e2", source: "b", target: "c" }]);
    expect(mockStorage.getEdges(4)).toEqual([{ id: "e2", source: "b", target: "c" }]);
  });

  it("keeps a word once per novel ignoring letter case, and gives the record either way", () => {
    const first = mockStorage.saveLexicon(1, { word: "dragón", type: "fantasy" });
    const second = mockStorage.saveLexicon(1, { word: "Dragón", type: "fantasy" });
    mockStorage.saveLexicon(2, { word: "dragón", type: "fantasy" });
    expect(second).toMatchObject({ word: "Dragón", novel_id: 1, created_at: T0.toISOString() });
    expect(mockStorage.getLexicon(1)).toEqual([first]);
    expect(mockStorage.getLexicon(2)).toHaveLength(1);
  });
});

describe("fallback store: tolerant reads", () => {
  const malformed = ["{not json", '{"an":"object"}', "42"];

  it.each([
    ["novels", () => mockStorage.getNovels(), () => mockStorage.saveNovel({ title: "n" })],
    ["chapters_1", () => mockStorage.getChapters(1), () => mockStorage.saveChapter(1, { title: "c" })],
    ["characters_1", () => mockStorage.getCharacters(1), () => mockStorage.saveCharacter(1, { name: "c" })],
    ["factions_1", () => mockStorage.getFactions(1), () => mockStorage.saveFaction(1, { name: "f" })],
    ["notes_1", () => mockStorage.getNotes(1), () => mockStorage.saveNote(1, { title: "n" })],
    ["snapshots_1", () => mockStorage.getSnapshots(1), () => mockStorage.saveSnapshot(1, "c", "n")],
    ["lexicon_1", () => mockStorage.getLexicon(1), () => mockStorage.saveLexicon(1, { word: "w" })],
    ["writing_stats", () => mockStorage.getDailyStats(), () => mockStorage.updateDailyWriting(5)],
  ])("%s: a malformed value reads as empty and is replaced at the next save", (key, read, save) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    put("novels", [{ id: 1, title: "n" }]); // encyclopedia reads walk the novel list
    for (const value of malformed) {
      put(key, value);
      expect(read()).toEqual([]);
    }
    save();
    expect(read()).toHaveLength(1);
    expect(Array.isArray(JSON.parse(raw(key) ?? "null"))).toBe(true);
  });

  it("malformed settings read as the defaults and are replaced by the next update", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    put("user_settings", "{broken");
    expect(mockStorage.getSettings().name).toBe("Escritor Anónimo");
    mockStorage.updateSettings({ theme: "light" });
    expect(JSON.parse(raw("user_settings") ?? "null")).toMatchObject({ name: "Escritor Anónimo", theme: "light" });
  });
});
