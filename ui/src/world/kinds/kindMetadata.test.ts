// Every kind's metadata: its defaults, and how what is stored merges over them. One table for all kinds.
import { describe, expect, it } from "vitest";
import type { Obj } from "../shared";
import { readBestiaryMetadata } from "./bestiary/bestiaryMetadata";
import { readCultureMetadata } from "./cultures/cultureMetadata";
import { readFactionMetadata } from "./factions/factionMetadata";
import { readItemMetadata } from "./items/itemMetadata";
import { readLocationMetadata } from "./locations/locationMetadata";
import { readMagicMetadata } from "./magic/magicMetadata";

const FACTION_STRUCTURE = {
  leader_ids: [],
  leader_id: null,
  headquarters_ids: [],
  headquarters_id: null,
  leader: "",
  headquarters: "",
  organization_chart: "",
  reach: "Local",
  resources: "Medios",
  ranks: ["Soldado", "Oficial", "Comandante"],
  units: ["Pelotón", "Escuadrón"],
  territories: [],
};

interface MetadataCase {
  kind: string;
  what: string;
  read: (stored: Obj) => Obj;
  stored: Obj;
  /** Members of the result (compared whole). */
  expected: Obj;
}

const CASES: MetadataCase[] = [
  {
    kind: "locations",
    what: "defaults",
    read: readLocationMetadata,
    stored: {},
    expected: {
      geography: { climate: "", terrain: "", atmosphere: "", gravity: "", resources_radar: { natural: 50, safety: 50, tech: 50, population: 50 } },
      society: { population: "", government: "", economy: "", culture: "", illegal_items: [], reality_laws: "", accessibility: "Público" },
      lore: { history: "", myths: "", conflicts: "", pois: [] },
      technical: { coordinates: "", surface_area: "", orbital_period: "" },
      customAttributes: [],
    },
  },
  {
    kind: "locations",
    what: "groups overlaid key by key; a stored radar replaces the default whole; extra keys stay",
    read: readLocationMetadata,
    stored: { geography: { climate: "Gélido", resources_radar: { tech: 90 }, map_x: 12.5 }, society: { faction_id: 3 }, customAttributes: "x" },
    expected: {
      geography: { climate: "Gélido", terrain: "", atmosphere: "", gravity: "", resources_radar: { tech: 90 }, map_x: 12.5 },
      society: { population: "", government: "", economy: "", culture: "", illegal_items: [], reality_laws: "", accessibility: "Público", faction_id: 3 },
      customAttributes: [],
    },
  },
  {
    kind: "items",
    what: "defaults",
    read: readItemMetadata,
    stored: {},
    expected: {
      properties: { value: "", weight: "", material: "", condition: "", quantity: "1", is_unique: false },
      abilities: [],
      variations: [],
      sub_items: [],
      lore: { creator: "", age: "", original_location: "", legends: "" },
      technical: { dimensions: "", weight_kg: "", energy_source: "", complexity: "1" },
      runes: [],
      customAttributes: [],
    },
  },
  {
    kind: "items",
    what: "groups taken whole: an arsenal's faction_ids stays, missing fields are not filled",
    read: readItemMetadata,
    stored: { properties: { faction_ids: [4], material: "Acero" }, runes: [{ id: 1, symbol: "Ignis" }] },
    expected: { properties: { faction_ids: [4], material: "Acero" }, runes: [{ id: 1, symbol: "Ignis" }] },
  },
  {
    kind: "factions",
    what: "defaults",
    read: readFactionMetadata,
    stored: {},
    expected: {
      colors: { primary: "#ef4444", secondary: "#1e1e1e" },
      vitals: { status: "Oficial", recognition: "Internacional" },
      structure: FACTION_STRUCTURE,
      power: { influence: 5, military: 5, political: 5, economic: 5, social: 5 },
      perception: { alignment: 0, reputation: "Neutral" },
      lore: { foundation: "", motto: "", goals: "", secrets: "", milestones: [] },
      relations: { allies: [], enemies: [], rivals: [], treaties: "" },
      inventory_categories: { standard: [], elite: [], relics: [] },
      customAttributes: [],
    },
  },
  {
    kind: "factions",
    what: "structure rebuilt key by key: legacy single leader and seat become lists and stay; other keys dropped",
    read: readFactionMetadata,
    stored: { structure: { leader_id: 7, headquarters_id: "3", reach: "Global", secret_key: true }, colors: { primary: "#00ff00" } },
    expected: {
      structure: { ...FACTION_STRUCTURE, leader_ids: [7], leader_id: 7, headquarters_ids: ["3"], headquarters_id: "3", reach: "Global" },
      colors: { primary: "#00ff00" },
    },
  },
  {
    kind: "factions",
    what: "a stored list wins over the legacy id",
    read: readFactionMetadata,
    stored: { structure: { leader_ids: [], leader_id: 7, ranks: [] } },
    expected: { structure: { ...FACTION_STRUCTURE, leader_ids: [], leader_id: 7, ranks: [] } },
  },
  {
    kind: "magic",
    what: "defaults",
    read: readMagicMetadata,
    stored: {},
    expected: {
      fundamentals: { source: "", cost: "", learning_method: "", rarity: "Poco común" },
      rules: { limitations: "", price_of_failure: "", laws: "", forbidden_arts: "" },
      spells: [],
      power_tiers: [{ level: 1, name: "Iniciado", abilities: "" }],
      lore: { discovery: "", famous_users: "", cultural_impact: "" },
    },
  },
  {
    kind: "magic",
    what: "a stored group without a member stays without it (the card then shows its own fall-back)",
    read: readMagicMetadata,
    stored: { fundamentals: { source: "El Sol" }, power_tiers: [] },
    expected: { fundamentals: { source: "El Sol" }, power_tiers: [] },
  },
  {
    kind: "cultures",
    what: "defaults",
    read: readCultureMetadata,
    stored: {},
    expected: {
      identity: { language: "", social_structure: "", clothing: "", diet: "", taboos: "" },
      beliefs: { gods_entities: "", afterlife: "", morals_vices: "", laws: "", external_perception: "" },
      traditions: { festivals: "", rites_of_passage: "", symbols: "" },
      lore: { origins: "", territories: "", notable_figures: "" },
    },
  },
  {
    kind: "cultures",
    what: "groups taken whole, lists of ids and homeland kept",
    read: readCultureMetadata,
    stored: { beliefs: { practiced_magic: [1, 2] }, lore: { homeland_id: null } },
    expected: { beliefs: { practiced_magic: [1, 2] }, lore: { homeland_id: null } },
  },
  {
    kind: "bestiary",
    what: "defaults",
    read: readBestiaryMetadata,
    stored: {},
    expected: {
      biology: { size: "", lifespan: "", reproduction: "", physical_traits: "", social_structure: "Solitario" },
      ecology: { habitat: "", diet: "", role: "", predators: "", domestication: ["Salvaje"], locations: [] },
      abilities: { powers: "", weaknesses: "", danger_level: "Bajo", threat_score: 1 },
      lore: { origin: "", products: "", sightings: "" },
    },
  },
  {
    kind: "bestiary",
    what: "a single stored behaviour counts as a list of it; other members of the group stay",
    read: readBestiaryMetadata,
    stored: { ecology: { domestication: "Hostil", habitat_notes: "Volcanes" }, abilities: { threat_score: 85 } },
    expected: { ecology: { domestication: ["Hostil"], habitat_notes: "Volcanes" }, abilities: { threat_score: 85 } },
  },
];

describe("metadata of every kind", () => {
  it.each(CASES)("$kind: $what", ({ read, stored, expected }) => {
    const metadata = read(stored);
    for (const [key, value] of Object.entries(expected)) expect(metadata[key], key).toEqual(value);
  });

  it.each([readLocationMetadata, readItemMetadata, readFactionMetadata, readMagicMetadata, readCultureMetadata, readBestiaryMetadata])(
    "%o keeps unknown top-level members (the notes among them)",
    (read) => {
      expect(read({ notes: "secreto", mine: { a: 1 } })).toMatchObject({ notes: "secreto", mine: { a: 1 } });
    },
  );

  it("defaults are fresh objects each time (an edit never leaks into the next sheet)", () => {
    const first = readFactionMetadata({});
    first.structure.ranks.push("Rey");
    (first.colors as { primary: string }).primary = "#000000";
    expect(readFactionMetadata({}).structure.ranks).toEqual(["Soldado", "Oficial", "Comandante"]);
    expect(readFactionMetadata({}).colors.primary).toBe("#ef4444");
    const location = readLocationMetadata({});
    location.geography.resources_radar.tech = 1;
    expect(readLocationMetadata({}).geography.resources_radar.tech).toBe(50);
  });
});
