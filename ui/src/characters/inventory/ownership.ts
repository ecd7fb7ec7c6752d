// Which items a character owns, and the item metadata after giving an item to it or taking it back.
// Only three keys inside `properties` of an item's metadata are read or written: `is_unique`, `owner_id`
// (the one owner of a unique item) and `owner_ids` (the owners of any other item).
import { metadataObject } from "@/data/characterMetadata";
import { sameId } from "@/data/ids";

export interface InventoryItem {
  id: number;
  name: string;
  type?: string | null;
  rarity?: string | null;
  description?: string | null;
  novel_id?: number | null;
  metadata?: unknown;
  [field: string]: unknown;
}

type Obj = Record<string, unknown>;

function propertiesOf(metadata: Obj): Obj {
  const properties = metadata.properties;
  return typeof properties === "object" && properties !== null && !Array.isArray(properties) ? (properties as Obj) : {};
}

const ownerIds = (properties: Obj): unknown[] => (Array.isArray(properties.owner_ids) ? properties.owner_ids : []);

/** An item whose metadata cannot be read belongs to nobody. */
export function ownsItem(item: InventoryItem, characterId: unknown): boolean {
  const metadata = metadataObject(item.metadata);
  if (metadata === null) return false;
  const properties = propertiesOf(metadata);
  return sameId(properties.owner_id, characterId) || ownerIds(properties).some((owner) => sameId(owner, characterId));
}

export function itemsOf(items: readonly InventoryItem[], characterId: unknown): InventoryItem[] {
  return items.filter((item) => ownsItem(item, characterId));
}

/**
 * The armoury: items the character does not own whose name holds the search text (ignoring case). An
 * item whose metadata cannot be read is always offered.
 */
export function armoury(items: readonly InventoryItem[], characterId: unknown, search: string): InventoryItem[] {
  const wanted = search.toLowerCase();
  return items.filter((item) => {
    if (metadataObject(item.metadata) === null) return true;
    return !ownsItem(item, characterId) && String(item.name ?? "").toLowerCase().includes(wanted);
  });
}

function withProperties(item: InventoryItem, change: (properties: Obj) => Obj): string {
  const metadata = metadataObject(item.metadata);
  if (metadata === null) throw new Error(`item ${item.id} has metadata that cannot be read`);
  return JSON.stringify({ ...metadata, properties: change(propertiesOf(metadata)) });
}

/** A unique item gets this one owner (replacing any other); any other item adds it to its owners. */
export function assignedMetadata(item: InventoryItem, characterId: number): string {
  return withProperties(item, (properties) =>
    properties.is_unique === true
      ? { ...properties, owner_id: characterId }
      : {
          ...properties,
          owner_ids: ownerIds(properties).some((owner) => sameId(owner, characterId)) ? ownerIds(properties) : [...ownerIds(properties), characterId],
        },
  );
}

/** A unique item is left without owner; any other loses only this owner. */
export function releasedMetadata(item: InventoryItem, characterId: number): string {
  return withProperties(item, (properties) =>
    properties.is_unique === true
      ? { ...properties, owner_id: null }
      : { ...properties, owner_ids: ownerIds(properties).filter((owner) => !sameId(owner, characterId)) },
  );
}

export type RarityTone = "legendary" | "epic" | "common";

export function rarityOf(item: InventoryItem): { label: string; tone: RarityTone } {
  const label = typeof item.rarity === "string" && item.rarity !== "" ? item.rarity : "Común";
  const lower = label.toLowerCase();
  return { label, tone: lower === "legendario" ? "legendary" : lower === "épico" ? "epic" : "common" };
}
