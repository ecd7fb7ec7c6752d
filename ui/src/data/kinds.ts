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
}

export type EncyclopediaTable = Exclude<SharedTable, "characters">;
export type EncyclopediaKind = RecordKind<EncyclopediaTable>;

export const CHARACTERS: RecordKind<"characters"> = {
  table: "characters",
  keyPrefix: "characters_",
  defaults: { status: "active", biography: "" },
  newRow: NewRowColumns.TableDefaults,
  nameColumn: "name",
};

export const LOCATIONS: EncyclopediaKind = {
  table: "locations",
  keyPrefix: "locations_",
  defaults: { secondary_novels: "[]" },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
};

export const ITEMS: EncyclopediaKind = {
  table: "items",
  keyPrefix: "items_",
  defaults: { secondary_novels: "[]", parent_id: null, parent_type: null },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
};

export const FACTIONS: EncyclopediaKind = {
  table: "factions",
  keyPrefix: "factions_",
  defaults: { parent_id: null, parent_type: null },
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
};

export const MAGIC_SYSTEMS: EncyclopediaKind = {
  table: "magic_systems",
  keyPrefix: "magic_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
};

export const CULTURES: EncyclopediaKind = {
  table: "cultures",
  keyPrefix: "cultures_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
};

export const TIMELINE_EVENTS: EncyclopediaKind = {
  table: "timeline_events",
  keyPrefix: "timeline_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "title",
};

export const BESTIARY: EncyclopediaKind = {
  table: "bestiary_flora",
  keyPrefix: "bestiary_",
  defaults: {},
  newRow: NewRowColumns.Blank,
  nameColumn: "name",
};

export const ENCYCLOPEDIA_KINDS = [LOCATIONS, ITEMS, FACTIONS, MAGIC_SYSTEMS, CULTURES, TIMELINE_EVENTS, BESTIARY] as const;

/** Every kind shared between books, in the order the schema set-up treats them. */
export const SHARED_KINDS = [CHARACTERS, ...ENCYCLOPEDIA_KINDS] as const;
