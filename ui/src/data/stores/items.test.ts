// The arsenal of an organisation lives in its objects' metadata (fallback store; the journey end to end
// runs it on the database).
import { beforeEach, describe, expect, it } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { getItems, saveItem, setItemFactionLink } from "./items";
import { saveNovel } from "./novels";

let novel: number;
beforeEach(async () => {
  fallbackStorage().clear();
  novel = (await saveNovel({ title: "Uno" })).id;
});

const metadataOf = async (id: number) => JSON.parse(String((await getItems(novel)).find((item) => item.id === id)?.metadata)) as Record<string, unknown>;

describe("the arsenal written into an object's metadata", () => {
  it.each([
    { what: "creates properties and the list, keeping the rest", stored: { runes: [1] }, linked: true, after: { runes: [1], properties: { faction_ids: [9] } } },
    { what: "appends to the list, keeping the other properties", stored: { properties: { material: "Acero", faction_ids: [2] } }, linked: true, after: { properties: { material: "Acero", faction_ids: [2, 9] } } },
    { what: "never lists an organisation twice", stored: { properties: { faction_ids: ["9"] } }, linked: true, after: { properties: { faction_ids: [9] } } },
    { what: "removes only that organisation", stored: { properties: { faction_ids: [9, 2, 9] } }, linked: false, after: { properties: { faction_ids: [2] } } },
    { what: "removing from an object without a list leaves an empty one", stored: {}, linked: false, after: { properties: { faction_ids: [] } } },
  ])("$what", async ({ stored, linked, after }) => {
    const item = await saveItem(novel, { name: "Espada", metadata: JSON.stringify(stored) });
    await setItemFactionLink(item, 9, linked);
    expect(await metadataOf(item.id)).toEqual(after);
  });

  it("refuses an object whose metadata cannot be read, and leaves it as it was", async () => {
    const item = await saveItem(novel, { name: "Daga", metadata: "{roto" });
    await expect(setItemFactionLink(item, 9, true)).rejects.toThrow(/unreadable/);
    expect((await getItems(novel))[0]?.metadata).toBe("{roto");
  });

  it("writes the object where it is kept, even when handed a stale home book", async () => {
    const other = (await saveNovel({ title: "Dos" })).id;
    const item = await saveItem(other, { name: "Arco", metadata: "{}" });
    await setItemFactionLink({ id: item.id, novel_id: novel }, 9, true);
    expect(JSON.parse(String((await getItems(other))[0]?.metadata))).toEqual({ properties: { faction_ids: [9] } });
  });
});
