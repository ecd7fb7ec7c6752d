import { describe, expect, it } from "vitest";
import type { Faction } from "@/data/stores/factions";
import { readLocationMetadata } from "./locationMetadata";
import { cardCompleteness, climateOf, completenessTone, eventsAt, globalCompleteness, locationAccent, populationOf, profileStep, residentsOf, sheetCompleteness } from "./locationRules";

describe("completeness", () => {
  it.each([
    { what: "nothing but defaults", row: { name: "", type: "" }, metadata: {}, card: 0 },
    { what: "name and type", row: { name: "Faro", type: "Ciudad" }, metadata: {}, card: 33 },
    {
      what: "all six card checks",
      row: { name: "Faro", type: "Ciudad" },
      metadata: { geography: { climate: "Gélido", terrain: "Costa", sensory: { colors: "gris" } }, society: { government: "Imperio" } },
      card: 100,
    },
    { what: "unreadable metadata", row: { name: "Faro", type: "Ciudad", metadata: "{" }, metadata: undefined, card: 33 },
  ])("card: $what", ({ row, metadata, card }) => {
    expect(cardCompleteness({ ...row, metadata: metadata === undefined ? row.metadata : JSON.stringify(metadata) })).toBe(card);
  });

  it("the global figure is the rounded mean, 0 without locations", () => {
    expect(globalCompleteness([])).toBe(0);
    expect(globalCompleteness([{ name: "a" }, { name: "b", type: "Ciudad" }, { name: "c" }])).toBe(22);
  });

  it.each([
    [81, "green"],
    [80, "amber"],
    [41, "amber"],
    [40, "red"],
  ] as const)("a card at %i%% is %s", (value, tone) => {
    expect(completenessTone(value)).toBe(tone);
  });

  it("the sheet counts 8 checks, and 9 once a milestones list exists (even emptied again)", () => {
    const fresh = readLocationMetadata({});
    expect(sheetCompleteness({ name: "Faro", type: "Región" }, fresh)).toEqual({ percent: 25, checks: 8 });
    const withOne = readLocationMetadata({ lore: { milestones: [{ id: 1, event: "Fundación", date: "Desconocido" }] } });
    expect(sheetCompleteness({ name: "Faro", type: "Región" }, withOne)).toEqual({ percent: 33, checks: 9 });
    const emptied = readLocationMetadata({ lore: { milestones: [] } });
    expect(sheetCompleteness({ name: "Faro", type: "Región" }, emptied)).toEqual({ percent: 22, checks: 9 });
  });
});

describe("profile", () => {
  it.each([
    [0, 0],
    [20, 0],
    [21, 1],
    [83, 3],
    [84, 4],
    [100, 4],
  ])("value %i shows description %i", (value, step) => {
    expect(profileStep(value)).toBe(step);
  });
});

describe("what a location draws from other entities", () => {
  const faction = (id: number, metadata: unknown): Faction => ({ id, novel_id: 1, name: `F${id}`, metadata: JSON.stringify(metadata) });
  const factions = [faction(1, { colors: { primary: "#a855f7" } }), faction(2, {}), faction(3, { colors: { primary: "" } })];

  it.each([
    [undefined, "#3b82f6"],
    [1, "#a855f7"],
    [2, "#3b82f6"],
    [3, "#3b82f6"],
    [99, "#3b82f6"],
  ])("sovereign %j gives the accent %s", (factionId, accent) => {
    expect(locationAccent(readLocationMetadata({ society: { faction_id: factionId } }), factions)).toBe(accent);
  });

  it("lists the characters placed here and the events held here, ids compared as numbers", () => {
    const characters = [
      { id: 1, metadata: JSON.stringify({ vitals: { location_id: "7" } }) },
      { id: 2, metadata: JSON.stringify({ vitals: { location_id: 8 } }) },
      { id: 3, metadata: "{" },
      { id: 4, metadata: JSON.stringify({ vitals: { location_id: null } }) },
    ];
    expect(residentsOf(characters, 7).map((c) => c.id)).toEqual([1]);
    expect(residentsOf(characters, undefined)).toEqual([]);
    const events = [
      { id: 1, metadata: JSON.stringify({ locations: [7, 9] }) },
      { id: 2, metadata: JSON.stringify({ locations: "7" }) },
      { id: 3, metadata: JSON.stringify({ locations: ["7"] }) },
    ];
    expect(eventsAt(events, 7).map((e) => e.id)).toEqual([1, 3]);
  });

  it("reads the card's climate and population from what is stored", () => {
    expect(climateOf({ metadata: JSON.stringify({ geography: { climate: "Árido" } }) })).toBe("Árido");
    expect(climateOf({ metadata: "{}" })).toBe("Clima Desconocido");
    expect(populationOf({ metadata: JSON.stringify({ geography: { resources_radar: { population: 72 } } }) })).toBe(72);
    expect(populationOf({ metadata: JSON.stringify({ geography: { resources_radar: { population: "x" } } }) })).toBe(0);
  });
});
