// The seven encyclopedia kinds: one description each, shared by the database and the fallback store.
import type { TableName } from "./tables";

export interface EncyclopediaKind {
  /** The database table. */
  table: Extract<TableName, "locations" | "items" | "factions" | "magic_systems" | "cultures" | "timeline_events" | "bestiary_flora">;
  /** The fallback store's key is this prefix followed by the home novel's id. */
  keyPrefix: string;
  /** Fields a new entry gets when it lacks them, in the fallback store and in the database alike. */
  defaults: Readonly<Record<string, unknown>>;
}

export const LOCATIONS: EncyclopediaKind = {
  table: "locations",
  keyPrefix: "locations_",
  defaults: { secondary_novels: "[]" },
};

export const ITEMS: EncyclopediaKind = {
  table: "items",
  keyPrefix: "items_",
  defaults: { secondary_novels: "[]", parent_id: null, parent_type: null },
};

export const FACTIONS: EncyclopediaKind = {
  table: "factions",
  keyPrefix: "factions_",
  defaults: { parent_id: null, parent_type: null },
};

export const MAGIC_SYSTEMS: EncyclopediaKind = {
  table: "magic_systems",
  keyPrefix: "magic_",
  defaults: {},
};

export const CULTURES: EncyclopediaKind = {
  table: "cultures",
  keyPrefix: "cultures_",
  defaults: {},
};

export const TIMELINE_EVENTS: EncyclopediaKind = {
  table: "timeline_events",
  keyPrefix: "timeline_",
  defaults: {},
};

export const BESTIARY: EncyclopediaKind = {
  table: "bestiary_flora",
  keyPrefix: "bestiary_",
  defaults: {},
};

export const ENCYCLOPEDIA_KINDS = [LOCATIONS, ITEMS, FACTIONS, MAGIC_SYSTEMS, CULTURES, TIMELINE_EVENTS, BESTIARY] as const;
