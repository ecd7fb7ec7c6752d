// The rows the sheet is given by its opener.
import type { InventoryItem } from "../inventory/ownership";
import type { VersionCandidate } from "../versions/versionRules";

export interface NovelRow {
  id: number;
  title: string;
  [field: string]: unknown;
}

/** A row of a world list (locations, cultures, organisations, magic systems). */
export interface NamedRow {
  id: number;
  name: string;
  [field: string]: unknown;
}

export type ItemRow = InventoryItem;
export type CharacterRow = VersionCandidate & { description?: string | null; role?: string | null; biography?: string | null; updated_at?: string };
