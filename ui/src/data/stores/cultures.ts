// Cultures and religions: an encyclopedia kind, on the shared kind operations.
import { CULTURES } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

export interface Culture extends EncyclopediaEntry {
  name: string;
  type?: string | null;
  description?: string | null;
  traditions?: string | null;
  beliefs?: string | null;
  image?: string | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const cultureStore = kindStore<Culture>(CULTURES);
const store = cultureStore;

export const getCultures = store.getForNovel;
export const getCulturesOfBooks = store.getForBooks;
export const saveCulture = store.save;
export const updateCulture = store.update;
export const deleteCulture = store.remove;
export const getAllCultures = store.getAll;
