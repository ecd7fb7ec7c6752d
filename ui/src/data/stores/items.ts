// Objects and artefacts: an encyclopedia kind, on the shared kind operations.
import { metadataObject } from "../characterMetadata";
import { sameId } from "../ids";
import { ITEMS } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

export interface Item extends EncyclopediaEntry {
  name: string;
  type?: string | null;
  description?: string | null;
  image?: string | null;
  rarity?: string | null;
  parent_id?: number | null;
  /** "faction", "item" or "location". */
  parent_type?: string | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const itemStore = kindStore<Item>(ITEMS);
const store = itemStore;

export const getItems = store.getForNovel;
export const getItemsOfBooks = store.getForBooks;
export const saveItem = store.save;
export const updateItem = store.update;
export const deleteItem = store.remove;
export const getAllItems = store.getAll;

/**
 * Adds an organisation to (or takes it out of) the object's arsenal list, `properties.faction_ids` of its
 * metadata, read afresh from the store; the rest of the metadata stays and only the column is written.
 * An object whose stored metadata cannot be read is refused, never written over.
 */
export async function setItemFactionLink(item: Pick<Item, "id" | "novel_id">, factionId: number, linked: boolean): Promise<Item> {
  const current = await itemStore.getOne(item.novel_id, item.id);
  if (current === null) throw new Error(`no item ${String(item.id)}`);
  const metadata = metadataObject(current.metadata);
  if (metadata === null) throw new Error(`item ${String(item.id)} has unreadable metadata`);
  const properties = typeof metadata.properties === "object" && metadata.properties !== null && !Array.isArray(metadata.properties) ? (metadata.properties as Record<string, unknown>) : {};
  const ids = Array.isArray(properties.faction_ids) ? properties.faction_ids.filter((id) => !sameId(id, factionId)) : [];
  const next = { ...metadata, properties: { ...properties, faction_ids: linked ? [...ids, factionId] : ids } };
  // The fallback store keeps the object in its own home book's list.
  const stored = await itemStore.update(current.novel_id ?? "", current.id, { metadata: JSON.stringify(next) });
  if (stored === null) throw new Error(`no item ${String(item.id)}`);
  return stored;
}
