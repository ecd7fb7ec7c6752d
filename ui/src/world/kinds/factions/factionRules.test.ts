import { describe, expect, it } from "vitest";
import type { Item } from "@/data/stores/items";
import { administered, allyFor, arsenalOf, hasLeader, pyramid, statusChip, withBaseRank, worldInfluence } from "./factionRules";

describe("organisations", () => {
  it.each([
    [{ military: 10, political: 9, economic: 0, social: 0 }, 50],
    [{}, 50],
    [undefined, 50],
    [{ military: 10, political: 10, economic: 10, social: 10 }, 100],
    [{ military: 0, political: 1, economic: 0, social: 0 }, 0],
  ])("power %j gives an influence of %i%%", (power, influence) => {
    expect(worldInfluence(power)).toBe(influence);
  });

  it.each([
    [{}, "Oficial", "green"],
    [{ vitals: { status: "Proscrito" } }, "Proscrito", "red"],
    [{ vitals: { status: "Secreto" } }, "Secreto", "amber"],
  ])("status of %j", (metadata, status, tone) => {
    expect(statusChip(metadata)).toEqual({ status, tone });
  });

  it("counts a legacy leader as a leader", () => {
    expect(hasLeader({ structure: { leader_id: 7 } })).toBe(true);
    expect(hasLeader({ structure: { leader_ids: [] } })).toBe(false);
  });

  it("draws the chain of command from the top, each bar wider; a new rank becomes the base", () => {
    const ranks = withBaseRank(["Soldado", "Oficial", "Comandante"], "Iniciado");
    expect(pyramid(ranks).map(({ rank, width, top }) => [rank, width, top])).toEqual([
      ["Comandante", 160, true],
      ["Oficial", 200, false],
      ["Soldado", 240, false],
      ["Iniciado", 280, false],
    ]);
    expect(withBaseRank(ranks, "")).toEqual(ranks);
  });

  it("links the first organisation in list order whose name holds the fragment, itself included", () => {
    const factions = [
      { id: 3, name: "Casa Ámbar" },
      { id: 1, name: "Casa Bruma" },
    ];
    expect(allyFor(factions, "casa")).toEqual({ id: 3, type: "Alianza" });
    expect(allyFor(factions, "BRU")).toEqual({ id: 1, type: "Alianza" });
    expect(allyFor(factions, "")).toEqual({ id: 3, type: "Alianza" });
    expect(allyFor(factions, "Nadie")).toBeNull();
  });

  it("splits the objects between the arsenal and the offer (unreadable metadata is not assigned)", () => {
    const item = (id: number, name: string, metadata: string, type = "Arma"): Item => ({ id, name, type, novel_id: 1, metadata });
    const items = [
      item(1, "Espada", JSON.stringify({ properties: { faction_ids: [9] } })),
      item(2, "Escudo", JSON.stringify({ properties: { faction_ids: ["9"] } }), "Armadura"),
      item(3, "Daga", "{"),
      item(4, "Arco", JSON.stringify({ properties: { faction_ids: [2] } })),
    ];
    const all = arsenalOf(items, 9, "");
    expect(all.assigned.map((i) => i.name)).toEqual(["Espada", "Escudo"]);
    expect(all.offered.map((i) => i.name)).toEqual(["Daga", "Arco"]);
    expect(arsenalOf(items, 9, "ARM").offered.map((i) => i.name)).toEqual(["Daga", "Arco"]);
    expect(arsenalOf(items, 9, "arc").offered.map((i) => i.name)).toEqual(["Arco"]);
  });

  it("administers the locations it is sovereign of", () => {
    const locations = [
      { id: 1, metadata: JSON.stringify({ society: { faction_id: 9 } }) },
      { id: 2, metadata: JSON.stringify({ society: { faction_id: null } }) },
      { id: 3, metadata: JSON.stringify({ society: { faction_id: "9" } }) },
    ];
    expect(administered(locations, 9).map((l) => l.id)).toEqual([1, 3]);
    expect(administered(locations, undefined)).toEqual([]);
  });
});
