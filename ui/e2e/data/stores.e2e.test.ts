// The storage seam on its database branch, against the host's real SQLite.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Database } from "@/data/database";
import { deleteChapter, getChapters, saveChapter, setChapterPositions, updateChapter } from "@/data/stores/chapters";
import { getAllCharacters, getCharacters, getCharactersOfBooks, saveCharacter, updateCharacter } from "@/data/stores/characters";
import { getLexicon, saveLexicon } from "@/data/stores/lexicon";
import { getAllLocations, getLocations, getLocationsOfBooks, saveLocation, updateLocation } from "@/data/stores/locations";
import { saveItem } from "@/data/stores/items";
import { saveFaction } from "@/data/stores/factions";
import { saveMagicSystem } from "@/data/stores/magicSystems";
import { saveCulture } from "@/data/stores/cultures";
import { saveTimelineEvent } from "@/data/stores/timelineEvents";
import { saveBestiaryEntry } from "@/data/stores/bestiary";
import { saveNote } from "@/data/stores/notes";
import { deleteNovel, getNovel, getNovels, saveBoardNodes, saveNovel, updateNovel } from "@/data/stores/novels";
import { getEdges, saveEdges } from "@/data/stores/plotEdges";
import { getSnapshots, saveSnapshot } from "@/data/stores/versions";
import { getWorldRelationships, saveWorldRelationships } from "@/data/stores/worldRelationships";
import { POSITION_CASES, runBoardNodesCase, runPositionCase } from "@/data/testing/boardCases";
import type { ServeInstance } from "../support/serve";
import { hostDatabase, startDataHost, stopDataHost } from "./dataHost";

let server: ServeInstance;
let db: Database;

beforeAll(async () => {
  server = await startDataHost();
  db = await hostDatabase(server);
});
afterAll(() => stopDataHost(server));

const count = async (sql: string, values: Array<number | string> = []) =>
  Number((await db.select<{ n: number }>(`SELECT COUNT(*) AS n FROM ${sql}`, values))[0]?.n);

describe("deleting a novel", () => {
  it("removes its chapters, their versions and its encyclopedia rows, and leaves other records' lists alone", async () => {
    const gone = await saveNovel({ title: "Se va" });
    const stays = await saveNovel({ title: "Se queda" });
    const chapter = await saveChapter(gone.id, { title: "Uno", order_index: 1 });
    await saveSnapshot(chapter.id, "<p>v1</p>", "primera");
    for (const save of [saveLocation, saveItem, saveFaction, saveMagicSystem, saveCulture, saveBestiaryEntry]) {
      await save(gone.id, { name: "x" });
    }
    await saveTimelineEvent(gone.id, { title: "Batalla" });
    await saveCharacter(gone.id, { name: "Del libro borrado" });
    await saveNote(gone.id, { title: "n" });
    await saveLexicon(gone.id, { word: "dracma" });
    await saveEdges(gone.id, [{ id: "gone-edge", source: "a", target: "b" }]);
    const sharer = await saveCharacter(stays.id, { name: "Compartido", secondary_novels: JSON.stringify([gone.id]) });
    const sharedPlace = await saveLocation(stays.id, { name: "Puerto", secondary_novels: [gone.id] });

    await deleteNovel(String(gone.id));

    for (const table of [
      "chapters", "characters", "locations", "items", "factions", "magic_systems", "cultures", "timeline_events",
      "bestiary_flora", "notes", "lexicon", "plot_edges",
    ]) {
      expect(await count(`${table} WHERE novel_id = $1`, [gone.id]), table).toBe(0);
    }
    expect(await count("chapter_snapshots WHERE chapter_id = $1", [chapter.id])).toBe(0);
    expect(await getNovel(gone.id)).toBeNull();
    expect((await getCharacters(stays.id)).find((c) => c.id === sharer.id)?.secondary_novels).toBe(`[${gone.id}]`);
    expect((await getLocations(stays.id)).find((l) => l.id === sharedPlace.id)?.secondary_novels).toBe(`[${gone.id}]`);
  });
});

describe("records through the seam", () => {
  it("stores lists and objects as JSON text, ignores fields that are not columns, and refreshes updated_at on request", async () => {
    const novel = await saveNovel({ title: "Tinta", categories: ["Fantasía"], chapter_count: 9, novel_title: "x" });
    expect(novel).toMatchObject({ title: "Tinta", categories: '["Fantasía"]', tags: "[]", status: "active", language: "es-MX" });
    await db.execute("UPDATE novels SET updated_at = '2000-01-01 00:00:00' WHERE id = $1", [novel.id]);
    const updated = await updateNovel(String(novel.id), { saga: "Ciclo", plotting_data: { nodes: [] } });
    expect(updated).toMatchObject({ saga: "Ciclo", plotting_data: '{"nodes":[]}' });
    expect(updated?.updated_at).not.toBe("2000-01-01 00:00:00");
    expect(await updateNovel(999_999, { title: "nadie" })).toBeNull();
    expect((await getNovels()).map((n) => n.title)).toContain("Tinta");
  });

  it("refuses an id that is not a whole number with a clear error", async () => {
    await expect(getNovel("12; DROP TABLE novels")).rejects.toThrow("invalid id: 12; DROP TABLE novels");
    await expect(getChapters("abc")).rejects.toThrow(/invalid id/);
    expect(await count("novels")).toBeGreaterThan(0);
  });

  it("lists chapters by order_index, ties in creation order, and writes a chapter's fields", async () => {
    const novel = await saveNovel({ title: "Orden" });
    const second = await saveChapter(novel.id, { title: "B", order_index: 2 });
    const first = await saveChapter(novel.id, { title: "A", order_index: 1 });
    const tie = await saveChapter(novel.id, { title: "B bis", order_index: 2 });
    expect(first).toMatchObject({ status: "draft", summary: "", word_count: 0, novel_id: novel.id });
    expect((await getChapters(novel.id)).map((c) => c.id)).toEqual([first.id, second.id, tie.id]);
    const written = await updateChapter(novel.id, first.id, { content: "<p>hola</p>", word_count: 1, characters: [4, 5] });
    expect(written).toMatchObject({ content: "<p>hola</p>", word_count: 1, characters: "[4,5]" });
    await deleteChapter(novel.id, tie.id);
    expect((await getChapters(novel.id)).map((c) => c.title)).toEqual(["A", "B"]);
  });

  it("gives versions newest first", async () => {
    const novel = await saveNovel({ title: "Versiones" });
    const chapter = await saveChapter(novel.id, { title: "C" });
    const older = await saveSnapshot(chapter.id, "<p>1</p>", "uno");
    await db.execute("UPDATE chapter_snapshots SET created_at = '2000-01-01 00:00:00' WHERE id = $1", [older.id]);
    await saveSnapshot(chapter.id, "<p>2</p>", "dos");
    expect((await getSnapshots(chapter.id)).map((s) => s.note)).toEqual(["dos", "uno"]);
  });

  it("finds shared entries by membership, comparing listed ids as numbers and skipping malformed lists", async () => {
    const a = await saveNovel({ title: "A" });
    const b = await saveNovel({ title: "B" });
    const c = await saveNovel({ title: "C" });
    const own = await saveLocation(b.id, { name: "Propio" });
    const sharedAsText = await saveLocation(a.id, { name: "Compartido", secondary_novels: JSON.stringify([String(b.id)]) });
    await saveLocation(a.id, { name: "Roto", secondary_novels: "[not json" });
    await saveLocation(c.id, { name: "Ajeno" });
    expect((await getLocations(b.id)).map((l) => l.id)).toEqual([own.id, sharedAsText.id]);
    expect((await getLocationsOfBooks([a.id, c.id])).map((l) => l.name)).toEqual(["Compartido", "Roto", "Ajeno"]);
    expect(await getLocationsOfBooks([])).toEqual([]);
    const all = await getAllLocations();
    expect(all.filter((l) => [a.id, b.id].includes(Number(l.novel_id))).map((l) => [l.name, l.novel_title])).toEqual([
      ["Compartido", "A"], ["Roto", "A"], ["Propio", "B"],
    ]);
  });

  it("fills a new encyclopedia row's absent columns and leaves updated_at alone on update", async () => {
    const novel = await saveNovel({ title: "Mundo" });
    const item = await saveItem(novel.id, { name: "Espada" });
    expect(item).toMatchObject({ type: "", description: "", image: "", rarity: "", metadata: "{}", secondary_novels: "[]", parent_id: null, parent_type: null });
    const place = await saveLocation(novel.id, { name: "Lugar", metadata: { climate: "frío" } });
    expect(place.metadata).toBe('{"climate":"frío"}');
    await db.execute("UPDATE locations SET updated_at = '2000-01-01 00:00:00' WHERE id = $1", [place.id]);
    const renamed = await updateLocation(novel.id, place.id, { name: "Otro lugar", novel_title: "no es columna" });
    expect(renamed).toMatchObject({ name: "Otro lugar", updated_at: "2000-01-01 00:00:00" });
    const saved = await saveLocation(novel.id, { ...place, name: "Tercero" });
    expect(saved).toMatchObject({ id: place.id, name: "Tercero" });
  });

  it("gives characters of a set of books and every character with its novel's title", async () => {
    const a = await saveNovel({ title: "Libro A" });
    const b = await saveNovel({ title: "Libro B" });
    const hero = await saveCharacter(a.id, { name: "Héroe", metadata: { age: 30 } });
    const guest = await saveCharacter(b.id, { name: "Invitada", secondary_novels: [a.id] });
    expect(hero).toMatchObject({ status: "active", biography: "", metadata: '{"age":30}' });
    expect((await getCharactersOfBooks([a.id])).map((c) => c.id)).toEqual([hero.id, guest.id]);
    expect((await getAllCharacters()).find((c) => c.id === guest.id)?.novel_title).toBe("Libro B");
    expect(await updateCharacter(a.id, hero.id, { role: "Protagonista" })).toMatchObject({ name: "Héroe", role: "Protagonista" });
  });

  it("keeps a lexicon word once per exact spelling and novel", async () => {
    const a = await saveNovel({ title: "Léxico A" });
    const b = await saveNovel({ title: "Léxico B" });
    const first = await saveLexicon(a.id, { word: "dragón" });
    expect(await saveLexicon(a.id, { word: "dragón" })).toEqual(first);
    await saveLexicon(a.id, { word: "Dragón" });
    await saveLexicon(b.id, { word: "dragón" });
    expect((await getLexicon(a.id)).map((w) => [w.word, w.type]).sort()).toEqual([["Dragón", "fantasy"], ["dragón", "fantasy"]]);
    expect(await getLexicon(b.id)).toHaveLength(1);
  });

  it("replaces a novel's plot connections by the given list", async () => {
    const novel = await saveNovel({ title: "Tablero" });
    const other = await saveNovel({ title: "Otro tablero" });
    await saveEdges(other.id, [{ id: "o1", source: "x", target: "y" }]);
    await saveEdges(novel.id, [
      { id: "e1", source: "a", target: "b", label: "causa" },
      { id: "e2", source: "b", target: "c", type: "straight", data: { weight: 2 } },
    ]);
    await saveEdges(novel.id, [
      { id: "e2", source: "b", target: "d" },
      { id: "e3", source: "d", target: "e" },
    ]);
    expect(await getEdges(novel.id)).toEqual([
      expect.objectContaining({ id: "e2", source: "b", target: "d", label: "", type: "smoothstep", metadata: "{}" }),
      expect.objectContaining({ id: "e3", label: "", type: "smoothstep", style_type: "smoothstep", color: "#ec4899" }),
    ]);
    await saveEdges(novel.id, []);
    expect(await getEdges(novel.id)).toEqual([]);
    expect(await getEdges(other.id)).toHaveLength(1);
  });

  it("replaces the world relations of the selected books only", async () => {
    const a = await saveNovel({ title: "Rel A" });
    const b = await saveNovel({ title: "Rel B" });
    await saveWorldRelationships([b.id], [{ id: "manual-b", source: "char-1", target: "loc-2", label: "vive en" }]);
    await saveWorldRelationships([a.id], [
      { id: "manual-1", source: "char-1", target: "fac-3", label: "aliado" },
      { id: "manual-2", source: "char-1", target: "item-4", label: "porta", novel_id: a.id },
    ]);
    await saveWorldRelationships([a.id], [{ id: "manual-2", source: "char-1", target: "item-4", label: "perdió" }]);
    expect(await getWorldRelationships([a.id, b.id])).toEqual([
      { id: "manual-b", novel_id: b.id, source: "char-1", target: "loc-2", label: "vive en" },
      { id: "manual-2", novel_id: a.id, source: "char-1", target: "item-4", label: "perdió" },
    ]);
  });
});

describe("plot board on the database", () => {
  it.each(POSITION_CASES)("moving a card $name", (board) => runPositionCase(board));
  it("stores the notes and tokens", () => runBoardNodesCase());

  it("refreshes updated_at when a card moves, and keeps the novel's", async () => {
    const novel = await saveNovel({ title: "Sellos" });
    const chapter = await saveChapter(novel.id, { title: "Uno", order_index: 1 });
    await db.execute("UPDATE chapters SET updated_at = '2000-01-01 00:00:00' WHERE id = $1", [chapter.id]);
    await db.execute("UPDATE novels SET updated_at = '2000-01-01 00:00:00' WHERE id = $1", [novel.id]);
    await setChapterPositions(novel.id, [{ id: chapter.id, position: { x: 1, y: 2 } }]);
    await saveBoardNodes(novel.id, []);
    expect((await getChapters(novel.id))[0]?.updated_at).not.toBe("2000-01-01 00:00:00");
    expect((await getNovel(novel.id))?.updated_at).toBe("2000-01-01 00:00:00");
  });
});
