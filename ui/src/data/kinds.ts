// The kinds of record that belong to books (a home novel and further shared ones): characters and the
// seven encyclopedia kinds. One description each, shared by the database, the fallback store and the
// schema set-up.
import type { TableName } from "./tables";

export type SharedTable = Extract<
  TableName,
  "characters" | "locations" | "items" | "factions" | "magic_systems" | "cultures" | "timeline_events" | "bestiary_flora"
>;

export enum NewRowColumns {
  /** Columns the record lacks take the table's own defaults. */
  TableDefaults,
  /** Text columns the record lacks are written as empty text, `metadata` as "{}", `secondary_novels` as "[]". */
  Blank,
}

export interface RecordKind<Table extends SharedTable = SharedTable> {
  /** The database table. */
  table: Table;
  /** The fallback store's key is this prefix followed by the home novel's id. */
  keyPrefix: string;
  /** Fields a new record gets when it lacks them, in the fallback store and in the database alike. */
  defaults: Readonly<Record<string, unknown>>;
  /** What a new database row gets for the other columns the record lacks. */
  newRow: NewRowColumns;
  /** The column lists sort by and searches read: a record's name (a timeline event's title). */
  nameColumn: "name" | "title";
  /** How the search index reads it: its own number in the index and the texts searched besides the name. */
  search: { code: number; texts: readonly SearchText[] };
}

/**
 * A column the search index reads, or a writer's text inside the `metadata` JSON named by its path:
 * `$.a.b` one value, `$.a[*]` each text of a list, `$.a[*].b` that field of each entry of a list.
 */
export type SearchText = SearchColumn | MetadataPath;
export type SearchColumn = "description" | "biography" | "role" | "type" | "rarity" | "motto" | "power_source" | "rules" | "traditions" | "beliefs" | "event_date" | "species_type" | "habitat";
export type MetadataPath = `$.${string}`;

/** The sheet's "Notas" text of an encyclopedia entry. */
const NOTES: MetadataPath = "$.notes";

/** What the writer types into a character sheet besides its columns (choices and ids are left out). */
const CHARACTER_SHEET_TEXTS: readonly MetadataPath[] = [
  "$.vitals.age",
  "$.vitals.height",
  "$.vitals.archetype",
  "$.vitals.nicknames",
  "$.vitals.rank",
  "$.physical.hair",
  "$.physical.eyes",
  "$.physical.skin",
  "$.physical.build",
  "$.physical.impression",
  "$.physical.accessories[*]",
  "$.psychology.arquetype",
  "$.psychology.virtue",
  "$.psychology.flaw",
  "$.psychology.fears",
  "$.psychology.desires",
  "$.psychology.motivation",
  "$.narrative.incitingIncident",
  "$.narrative.quote",
  "$.tags[*]",
  "$.traits[*].name",
  "$.traits[*].secondaryName",
  "$.customAttributes[*].name",
  "$.customAttributes[*].value",
  "$.gallery[*].title",
  "$.relationships[*].description",
];

export type EncyclopediaTable = Exclude<SharedTable, "characters">;
export type EncyclopediaKind = RecordKind<EncyclopediaTable>;

export const CHARACTERS: RecordKind<"characters"> = {
  table: "characters",
  keyPrefix: "characters_",
  defaults: { status: "active", biography: "" },
  newRow: NewRowColumns.TableDefaults,
  nameColumn: "name",
  search: { code: 5, texts: ["description", "biography", "role", ...CHARACTER_SHEET_TEXTS] },
};

export const LOCATIONS: EncyclopediaKind = {
  table: "locations",
  keyPrefix: "locations_",
  defaults: { secondary_novels: "[]" },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 6, texts: ["description", "type", NOTES] },
};

export const ITEMS: EncyclopediaKind = {
  table: "items",
  keyPrefix: "items_",
  defaults: { secondary_novels: "[]", parent_id: null, parent_type: null },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 7, texts: ["description", "type", "rarity", NOTES] },
};

export const FACTIONS: EncyclopediaKind = {
  table: "factions",
  keyPrefix: "factions_",
  defaults: { parent_id: null, parent_type: null },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 8, texts: ["description", "type", "motto", NOTES] },
};

export const MAGIC_SYSTEMS: EncyclopediaKind = {
  table: "magic_systems",
  keyPrefix: "magic_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 9, texts: ["description", "type", "power_source", "rules", NOTES] },
};

export const CULTURES: EncyclopediaKind = {
  table: "cultures",
  keyPrefix: "cultures_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 10, texts: ["description", "type", "traditions", "beliefs", NOTES] },
};

export const TIMELINE_EVENTS: EncyclopediaKind = {
  table: "timeline_events",
  keyPrefix: "timeline_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "title",
  search: { code: 11, texts: ["description", "event_date", "type", NOTES] },
};

export const BESTIARY: EncyclopediaKind = {
  table: "bestiary_flora",
  keyPrefix: "bestiary_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 12, texts: ["description", "species_type", "habitat", NOTES] },
};

export const ENCYCLOPEDIA_KINDS = [LOCATIONS, ITEMS, FACTIONS, MAGIC_SYSTEMS, CULTURES, TIMELINE_EVENTS, BESTIARY] as const;

/** Every kind shared between books, in the order the schema set-up treats them. */
export const SHARED_KINDS = [CHARACTERS, ...ENCYCLOPEDIA_KINDS] as const;
