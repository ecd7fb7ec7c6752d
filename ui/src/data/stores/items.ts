// Objects and artefacts: an encyclopedia kind, on the shared kind operations.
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
