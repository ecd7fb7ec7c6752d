// Character operations beyond the shared kind ones, on the fallback store (the database branch runs in
// the character e2e tests).
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { getCharacter, getCharacters, getCharactersOutside, saveCharacter, shareCharacterInto, storeCharacter, writeRelationships } from "./characters";
import { saveNovel } from "./novels";

beforeEach(() => fallbackStorage().clear());

describe("character operations", () => {
  it("writes relationship lists of several characters, keeping the rest of each metadata and skipping an unreadable one", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const novel = await saveNovel({ title: "N" });
    const ana = await saveCharacter(novel.id, { name: "Ana", metadata: '{"tags":["x"],"pos":{"x":1}}' });
    const bruno = await saveCharacter(novel.id, { name: "Bruno", metadata: "{roto" });
    const link = { targetId: `character-${bruno.id}`, type: "Amistad", description: "" };

    const written = await writeRelationships([
      { id: ana.id, novelId: novel.id, relationships: [link] },
      { id: bruno.id, novelId: novel.id, relationships: [] },
    ]);

    expect(written).toEqual([ana.id]);
    expect(JSON.parse(String((await getCharacter(novel.id, ana.id))?.metadata))).toEqual({ tags: ["x"], pos: { x: 1 }, relationships: [link] });
    expect((await getCharacter(novel.id, bruno.id))?.metadata).toBe("{roto");
  });

  it("shares a character into a novel once and then no longer offers it for that novel", async () => {
    const home = await saveNovel({ title: "Casa" });
    const other = await saveNovel({ title: "Otra" });
    const elena = await saveCharacter(home.id, { name: "Elena", secondary_novels: "[]" });
    expect((await getCharactersOutside(other.id)).map((c) => c.name)).toEqual(["Elena"]);

    await shareCharacterInto(elena, other.id);
    const shared = await getCharacter(home.id, elena.id);
    await shareCharacterInto(shared!, other.id);

    expect((await getCharacter(home.id, elena.id))?.secondary_novels).toBe(`[${other.id}]`);
    expect(await getCharactersOutside(other.id)).toEqual([]);
  });

  it("moves a character whose home novel changed, keeping its id, and stores it in place otherwise", async () => {
    const a = await saveNovel({ title: "A" });
    const b = await saveNovel({ title: "B" });
    const elena = await saveCharacter(a.id, { name: "Elena", description: "guardada" });

    await storeCharacter(a.id, { id: elena.id, novel_id: a.id, name: "Elena I" });
    expect((await getCharacters(a.id)).map((c) => c.name)).toEqual(["Elena I"]);

    const moved = await storeCharacter(a.id, { id: elena.id, novel_id: b.id, name: "Elena II", secondary_novels: `[${a.id}]` });
    expect(moved).toMatchObject({ id: elena.id, novel_id: b.id, name: "Elena II", description: "guardada" });
    expect(await getCharacters(a.id)).toEqual([]);
    expect((await getCharacters(b.id)).map((c) => c.id)).toEqual([elena.id]);
    await expect(storeCharacter(a.id, { name: "Sin casa" })).rejects.toThrow();
  });
});
