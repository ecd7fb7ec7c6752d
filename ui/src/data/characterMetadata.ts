// The character metadata: the JSON object in the `metadata` column of `characters`. Every reader of that
// column goes through `readCharacterMetadata`, which never throws and fills what the stored object lacks;
// `characterMetadataText` is the one way to write it back.
import { safeParse } from "./safeParse";

export interface Trait {
  id: string;
  /** The first pole. */
  name: string;
  /** The opposite pole. */
  secondaryName?: string;
  /** A whole number from −3 to 3. */
  value: number;
  type: "scale";
  [field: string]: unknown;
}

export interface GalleryEntry {
  id: string;
  url: string;
  title: string;
  description: string;
  [field: string]: unknown;
}

export interface CustomAttribute {
  id: string;
  name: string;
  value: string;
  [field: string]: unknown;
}

export interface LoadoutSlot {
  id: string;
  label: string;
  /** A name of the slot icon table; any other shows the box. */
  icon: string;
  itemId: number | string | null;
  [field: string]: unknown;
}

export const RELATIONSHIP_TYPES = ["Amistad", "Enemistad", "Familia", "Romance"] as const;
export type RelationshipType = (typeof RELATIONSHIP_TYPES)[number];

export interface Relationship {
  /** "character-" followed by the other character's id. */
  targetId: string;
  type: string;
  description: string;
  [field: string]: unknown;
}

export interface Vitals {
  age: string;
  height: string;
  origin: string;
  archetype: string;
  /** Comma separated. */
  nicknames: string;
  rank: string;
  faction_ids: Array<number | string>;
  complexity?: number;
  location_id?: number | string | null;
  culture_id?: number | string | null;
  magic_id?: number | string | null;
  /** The single organisation of older data; kept as stored. */
  faction_id?: number | string | null;
  [field: string]: unknown;
}

export interface Physical {
  hair: string;
  eyes: string;
  skin: string;
  build: string;
  accessories: string[];
  impression: string;
  [field: string]: unknown;
}

export interface Psychology {
  fears: string;
  desires: string;
  motivation: string;
  alignment: string;
  stability: number;
  arquetype: string;
  virtue: string;
  flaw: string;
  [field: string]: unknown;
}

export interface Narrative {
  arc: string;
  quote: string;
  incitingIncident: string;
  gravity: number;
  [field: string]: unknown;
}

export interface Visuals {
  colors: string[];
  color_key?: string;
  [field: string]: unknown;
}

export interface CharacterMetadata {
  tags: string[];
  traits: Trait[];
  visuals: Visuals;
  vitals: Vitals;
  physical: Physical;
  psychology: Psychology;
  narrative: Narrative;
  gallery: GalleryEntry[];
  relationships: Relationship[];
  customAttributes: CustomAttribute[];
  loadout: LoadoutSlot[];
  /** Links versions of one character across novels; never written by the program, kept when present. */
  parent_id?: number | string | null;
  /** Any other stored key (such as `pos`) is kept as it was. */
  [key: string]: unknown;
}

export const DEFAULT_TAGS = ["Cínico", "Huérfano", "Ex-Militar", "Técnico"] as const;
export const DEFAULT_COLORS = ["#2d3748", "#4a5568", "#718096"] as const;
export const DEFAULT_KEY_COLOR = "#3b82f6";

export function defaultTraits(): Trait[] {
  return [
    { id: "t1", name: "Introvertido", secondaryName: "Extrovertido", value: -1, type: "scale" },
    { id: "t2", name: "Caótico", secondaryName: "Legal", value: 1, type: "scale" },
    { id: "t3", name: "Cauto", secondaryName: "Temerario", value: 0, type: "scale" },
    { id: "t4", name: "Honesto", secondaryName: "Engañoso", value: 2, type: "scale" },
  ];
}

export function defaultSlots(): LoadoutSlot[] {
  return [
    { id: "slot1", label: "Primario", icon: "Sword", itemId: null },
    { id: "slot2", label: "Secundario", icon: "Shield", itemId: null },
    { id: "slot3", label: "Accesorio", icon: "Gem", itemId: null },
    { id: "slot4", label: "Reliquia", icon: "Sparkles", itemId: null },
  ];
}

const VITALS_DEFAULTS = { age: "", height: "", origin: "", archetype: "", nicknames: "", rank: "" };
const PHYSICAL_DEFAULTS = { hair: "", eyes: "", skin: "", build: "", impression: "" };
const PSYCHOLOGY_DEFAULTS = {
  fears: "",
  desires: "",
  motivation: "",
  alignment: "Neutral",
  stability: 50,
  arquetype: "",
  virtue: "",
  flaw: "",
};
const NARRATIVE_DEFAULTS = { arc: "Crecimiento", quote: "", incitingIncident: "", gravity: 50 };

// Older stored data used English words.
const TRAIT_NAMES: Readonly<Record<string, string>> = {
  Introverted: "Introvertido",
  Extroverted: "Extrovertido",
  Chaotic: "Caótico",
  Lawful: "Legal",
  Cautious: "Cauto",
  Reckless: "Temerario",
  Honest: "Honesto",
  Deceptive: "Engañoso",
};
const TAG_NAMES: Readonly<Record<string, string>> = {
  Cynical: "Cínico",
  Orphan: "Huérfano",
  "Ex-Military": "Ex-Militar",
  Technician: "Técnico",
};

type Obj = Record<string, unknown>;

const isObject = (value: unknown): value is Obj => typeof value === "object" && value !== null && !Array.isArray(value);
const translated = (table: Readonly<Record<string, string>>, word: unknown) =>
  typeof word === "string" ? (Object.hasOwn(table, word) ? (table[word] as string) : word) : word;

/** An older form keeps accessories as one comma-separated text. */
function accessoriesOf(value: unknown): string[] {
  if (Array.isArray(value)) return value.filter((entry): entry is string => typeof entry === "string");
  if (typeof value !== "string") return [];
  return value
    .split(",")
    .map((piece) => piece.trim())
    .filter((piece) => piece !== "");
}

function factionIdsOf(vitals: Obj): Array<number | string> {
  if (Array.isArray(vitals.faction_ids)) return vitals.faction_ids as Array<number | string>;
  const single = vitals.faction_id;
  return single === undefined || single === null || single === "" ? [] : [single as number | string];
}

const listOf = <T,>(value: unknown, objects = true): T[] =>
  Array.isArray(value) ? (value.filter((entry) => !objects || isObject(entry)) as T[]) : [];

/** The stored object with every group put in place (stored fields win; unknown keys stay). */
function merged(stored: Obj): CharacterMetadata {
  const vitals = isObject(stored.vitals) ? stored.vitals : {};
  const physical = isObject(stored.physical) ? stored.physical : {};
  const traits = listOf<Trait>(stored.traits);
  const result: CharacterMetadata = {
    ...stored,
    tags: Array.isArray(stored.tags)
      ? stored.tags.filter((tag): tag is string => typeof tag === "string").map((tag) => translated(TAG_NAMES, tag) as string)
      : [...DEFAULT_TAGS],
    traits: (traits.length > 0 ? traits : defaultTraits()).map((trait) => ({
      ...trait,
      name: translated(TRAIT_NAMES, trait.name) as string,
      ...(trait.secondaryName !== undefined ? { secondaryName: translated(TRAIT_NAMES, trait.secondaryName) as string } : {}),
    })),
    visuals: isObject(stored.visuals)
      ? { ...stored.visuals, colors: listOf<string>(stored.visuals.colors, false).filter((c) => typeof c === "string") }
      : { colors: [...DEFAULT_COLORS] },
    vitals: { ...VITALS_DEFAULTS, ...vitals, faction_ids: factionIdsOf(vitals) },
    physical: { ...PHYSICAL_DEFAULTS, ...physical, accessories: accessoriesOf(physical.accessories) },
    psychology: { ...PSYCHOLOGY_DEFAULTS, ...(isObject(stored.psychology) ? stored.psychology : {}) },
    narrative: { ...NARRATIVE_DEFAULTS, ...(isObject(stored.narrative) ? stored.narrative : {}) },
    gallery: listOf<GalleryEntry>(stored.gallery),
    relationships: listOf<Relationship>(stored.relationships),
    customAttributes: listOf<CustomAttribute>(stored.customAttributes),
    loadout: Array.isArray(stored.loadout) ? listOf<LoadoutSlot>(stored.loadout) : defaultSlots(),
  };
  // The shared novels live in their own column, never inside the metadata.
  delete result.secondary_novels;
  return result;
}

/** What stands in for a metadata text that cannot be parsed: nothing of the defaults' samples. */
function forUnreadable(): CharacterMetadata {
  return {
    tags: [],
    traits: [],
    visuals: { colors: [] },
    vitals: { ...VITALS_DEFAULTS, faction_ids: [] },
    physical: { ...PHYSICAL_DEFAULTS, accessories: [] },
    psychology: { ...PSYCHOLOGY_DEFAULTS },
    narrative: { ...NARRATIVE_DEFAULTS },
    gallery: [],
    relationships: [],
    customAttributes: [],
    loadout: [],
  };
}

export interface ReadMetadata {
  metadata: CharacterMetadata;
  /** The stored text could not be parsed (the metadata is then the bare one, without samples). */
  unreadable: boolean;
}

/**
 * Reads a stored `metadata` value: a text is parsed (an empty one as an empty object), an object is used
 * as it is, anything else counts as an empty object. Never throws; the text itself is never logged.
 */
export function readCharacterMetadata(stored: unknown): ReadMetadata {
  if (typeof stored === "string" && stored.trim() !== "") {
    let parsed: unknown;
    try {
      parsed = JSON.parse(stored);
    } catch {
      console.error("Error parsing metadata");
      return { metadata: forUnreadable(), unreadable: true };
    }
    return { metadata: merged(isObject(parsed) ? parsed : {}), unreadable: false };
  }
  return { metadata: merged(isObject(stored) ? stored : {}), unreadable: false };
}

/**
 * A stored metadata value as an object to change and write back: empty gives an empty object; a text
 * that does not parse, or JSON that is not an object, gives null (it is never written over).
 */
export function metadataObject(stored: unknown): Obj | null {
  if (stored === undefined || stored === null || stored === "") return {};
  if (typeof stored !== "string") return isObject(stored) ? stored : null;
  try {
    const parsed: unknown = JSON.parse(stored);
    return isObject(parsed) ? parsed : null;
  } catch {
    return null;
  }
}

/** The metadata as stored: JSON text, never holding `secondary_novels`. */
export function characterMetadataText(metadata: CharacterMetadata | Obj): string {
  const { secondary_novels: _dropped, ...rest } = metadata as Obj;
  return JSON.stringify(rest);
}

/** The `secondary_novels` column: a text is parsed as a list (empty text: none), a list is used as it is. */
export function readSecondaryNovels(value: unknown): Array<number | string> {
  const list = safeParse<unknown>(value, []);
  return Array.isArray(list) ? list.filter((id): id is number | string => typeof id === "number" || typeof id === "string") : [];
}
