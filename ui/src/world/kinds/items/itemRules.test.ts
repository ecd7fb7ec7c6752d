import { describe, expect, it } from "vitest";
import { ownerChoices, ownerName, pictureGlow, rarityOf, runeIcon, RUNE_SYMBOLS } from "./itemRules";

const owners = {
  factions: [{ id: 1, name: "Gremio" }],
  items: [
    { id: 5, name: "Espada" },
    { id: 6, name: "Vaina" },
  ],
  locations: [{ id: 1, name: "Faro" }],
};

describe("objects", () => {
  it.each([
    ["Épico", "Épico", "rgba(192, 132, 252, 0.6)"],
    ["Mítico", "Común", "rgba(148, 163, 184, 0.2)"],
    [null, "Común", "rgba(148, 163, 184, 0.2)"],
  ])("rarity %j shows as %s", (stored, shown, glow) => {
    expect(rarityOf(stored).name).toBe(shown);
    expect(rarityOf(stored).glow).toBe(glow);
  });

  it("glows wider for a unique object", () => {
    expect(pictureGlow("Raro", true)).toBe("0 0 50px rgba(96, 165, 250, 0.5)");
    expect(pictureGlow("Raro", false)).toBe("0 0 30px rgba(96, 165, 250, 0.5)");
  });

  it("draws sparkles for Arcana and for any symbol outside the list", () => {
    expect(runeIcon("Arcana")).toBe(RUNE_SYMBOLS[0]!.icon);
    expect(runeIcon("Desconocido")).toBe(RUNE_SYMBOLS[0]!.icon);
    expect(runeIcon("Ignis")).toBe(RUNE_SYMBOLS[1]!.icon);
  });

  it.each([
    { what: "organisations", kind: "faction", self: 5, offered: ["Gremio"] },
    { what: "other objects, never itself", kind: "item", self: 5, offered: ["Vaina"] },
    { what: "locations (ids of other tables may equal its own)", kind: "location", self: 1, offered: ["Faro"] },
    { what: "nothing without a kind", kind: null, self: 5, offered: [] },
  ])("offers as owner: $what", ({ kind, self, offered }) => {
    expect(ownerChoices(kind, owners, self).map((owner) => owner.name)).toEqual(offered);
  });

  it("names the owner only when it resolves", () => {
    expect(ownerName({ id: 5, parent_type: "faction", parent_id: 1 }, owners)).toBe("Gremio");
    expect(ownerName({ id: 5, parent_type: "item", parent_id: 6 }, owners)).toBe("Vaina");
    expect(ownerName({ id: 5, parent_type: "item", parent_id: 99 }, owners)).toBeNull();
    expect(ownerName({ id: 5, parent_type: null, parent_id: 6 }, owners)).toBeNull();
  });
});
