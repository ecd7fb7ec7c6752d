// The world lists the character sheet offers (its world links and the inventory): every row of each kind.
import { getAllCultures } from "@/data/stores/cultures";
import { getAllFactions } from "@/data/stores/factions";
import { getAllItems } from "@/data/stores/items";
import { getAllLocations } from "@/data/stores/locations";
import { getAllMagicSystems } from "@/data/stores/magicSystems";
import type { ItemRow, NamedRow } from "../sheet/sheetTypes";

export interface WorldLists {
  allLocations: NamedRow[];
  allFactions: NamedRow[];
  allMagicSystems: NamedRow[];
  allCultures: NamedRow[];
  allItems: ItemRow[];
}

export const NO_WORLD_LISTS: WorldLists = { allLocations: [], allFactions: [], allMagicSystems: [], allCultures: [], allItems: [] };

const named = (rows: ReadonlyArray<{ id: number; name?: unknown }>): NamedRow[] => rows.map((row) => ({ ...row, id: Number(row.id), name: String(row.name ?? "") }));

type Rows = ReadonlyArray<{ id: number; name?: unknown }>;

/** The sheet's lists from rows already read (the worldbuilding hub holds them). */
export function sheetWorldLists(rows: { locations: Rows; factions: Rows; magicSystems: Rows; cultures: Rows; items: Rows }): WorldLists {
  return {
    allLocations: named(rows.locations),
    allFactions: named(rows.factions),
    allMagicSystems: named(rows.magicSystems),
    allCultures: named(rows.cultures),
    allItems: rows.items.map((item) => ({ ...item, id: Number(item.id), name: String(item.name ?? "") })),
  };
}

export async function loadWorldLists(): Promise<WorldLists> {
  const [locations, factions, magicSystems, cultures, items] = await Promise.all([
    getAllLocations(),
    getAllFactions(),
    getAllMagicSystems(),
    getAllCultures(),
    getAllItems(),
  ]);
  return sheetWorldLists({ locations, factions, magicSystems, cultures, items });
}
