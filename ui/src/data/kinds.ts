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

/** A column the search index reads; `notes` is the sheet's "Notas" text inside `metadata`. */
export type SearchText = "description" | "biography" | "role" | "type" | "rarity" | "motto" | "power_source" | "rules" | "traditions" | "beliefs" | "event_date" | "species_type" | "habitat" | "notes";

export type EncyclopediaTable = Exclude<SharedTable, "characters">;
export type EncyclopediaKind = RecordKind<EncyclopediaTable>;

export const CHARACTERS: RecordKind<"characters"> = {
  table: "characters",
  keyPrefix: "characters_",
  defaults: { status: "active", biography: "" },
  newRow: NewRowColumns.TableDefaults,
  nameColumn: "name",
  search: { code: 5, texts: ["description", "biography", "role"] },
};

export const LOCATIONS: EncyclopediaKind = {
  table: "locations",
  keyPrefix: "locations_",
  defaults: { secondary_novels: "[]" },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 6, texts: ["description", "type", "notes"] },
};

export const ITEMS: EncyclopediaKind = {
  table: "items",
  keyPrefix: "items_",
  defaults: { secondary_novels: "[]", parent_id: null, parent_type: null },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 7, texts: ["description", "type", "rarity", "notes"] },
};

export const FACTIONS: EncyclopediaKind = {
  table: "factions",
  keyPrefix: "factions_",
  defaults: { parent_id: null, parent_type: null },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 8, texts: ["description", "type", "motto", "notes"] },
};

export const MAGIC_SYSTEMS: EncyclopediaKind = {
  table: "magic_systems",
  keyPrefix: "magic_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 9, texts: ["description", "type", "power_source", "rules", "notes"] },
};

export const CULTURES: EncyclopediaKind = {
  table: "cultures",
  keyPrefix: "cultures_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 10, texts: ["description", "type", "traditions", "beliefs", "notes"] },
};

export const TIMELINE_EVENTS: EncyclopediaKind = {
  table: "timeline_events",
  keyPrefix: "timeline_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "title",
  search: { code: 11, texts: ["description", "event_date", "type", "notes"] },
};

export const BESTIARY: EncyclopediaKind = {
  table: "bestiary_flora",
  keyPrefix: "bestiary_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
  search: { code: 12, texts: ["description", "species_type", "habitat", "notes"] },
};

export const ENCYCLOPEDIA_KINDS = [LOCATIONS, ITEMS, FACTIONS, MAGIC_SYSTEMS, CULTURES, TIMELINE_EVENTS, BESTIARY] as const;

/** Every kind shared between books, in the order the schema set-up treats them. */
export const SHARED_KINDS = [CHARACTERS, ...ENCYCLOPEDIA_KINDS] as const;
