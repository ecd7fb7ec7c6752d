import { describe, expect, it } from "vitest";
import { armoury, assignedMetadata, itemsOf, ownsItem, rarityOf, releasedMetadata, type InventoryItem } from "./ownership";

const item = (id: number, properties: unknown, extra: Partial<InventoryItem> = {}): InventoryItem => ({
  id,
  name: `Objeto ${id}`,
  metadata: properties === undefined ? undefined : JSON.stringify({ lore: "x", properties }),
  ...extra,
});
const propertiesOf = (text: string) => (JSON.parse(text) as { properties: unknown; lore: string });

describe("item ownership", () => {
  it.each([
    ["the unique owner", { is_unique: true, owner_id: 5 }, true],
    ["one of several owners, the id stored as text", { owner_ids: [2, "5"] }, true],
    ["another character's item", { owner_id: 6, owner_ids: [7] }, false],
    ["an item without properties", undefined, false],
  ])("%s", (_case, properties, owned) => {
    expect(ownsItem(item(1, properties), 5)).toBe(owned);
  });

  it("a unique item moves to the new owner; another item keeps its owners and adds the new one once", () => {
    expect(propertiesOf(assignedMetadata(item(1, { is_unique: true, owner_id: 6 }), 5))).toEqual({ lore: "x", properties: { is_unique: true, owner_id: 5 } });
    const shared = item(2, { owner_ids: [6] });
    expect(propertiesOf(assignedMetadata(shared, 5)).properties).toEqual({ owner_ids: [6, 5] });
    expect(propertiesOf(assignedMetadata(item(2, { owner_ids: [6, 5] }), 5)).properties).toEqual({ owner_ids: [6, 5] });
  });

  it("releasing leaves a unique item without owner and another item with its other owners", () => {
    expect(propertiesOf(releasedMetadata(item(1, { is_unique: true, owner_id: 5 }), 5)).properties).toEqual({ is_unique: true, owner_id: null });
    expect(propertiesOf(releasedMetadata(item(2, { owner_ids: [5, 6] }), 5)).properties).toEqual({ owner_ids: [6] });
  });

  it("an item whose metadata cannot be read belongs to nobody, is always offered, and cannot be assigned", () => {
    const broken = { id: 9, name: "Reliquia rota", metadata: "{oops" };
    const sword = item(1, { owner_ids: [] }, { name: "Espada" });
    const mine = item(2, { owner_ids: [5] }, { name: "Espada corta" });
    expect(itemsOf([broken, sword, mine], 5).map((i) => i.id)).toEqual([2]);
    expect(armoury([broken, sword, mine], 5, "ESPADA").map((i) => i.id)).toEqual([9, 1]);
    expect(armoury([broken, sword], 5, "hacha").map((i) => i.id)).toEqual([9]);
    expect(() => assignedMetadata(broken, 5)).toThrow();
  });

  it.each([
    ["Legendario", { label: "Legendario", tone: "legendary" }],
    ["épico", { label: "épico", tone: "epic" }],
    ["", { label: "Común", tone: "common" }],
    [null, { label: "Común", tone: "common" }],
  ])("rarity %j", (rarity, expected) => {
    expect(rarityOf({ id: 1, name: "x", rarity })).toEqual(expected);
  });
});
