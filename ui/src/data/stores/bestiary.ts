// Creatures and flora: an encyclopedia kind, on the shared kind operations.
import { BESTIARY } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

export interface BestiaryEntry extends EncyclopediaEntry {
  name: string;
  species_type?: string | null;
  description?: string | null;
  habitat?: string | null;
  image?: string | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const bestiaryStore = kindStore<BestiaryEntry>(BESTIARY);
const store = bestiaryStore;

export const getBestiary = store.getForNovel;
export const getBestiaryOfBooks = store.getForBooks;
export const saveBestiaryEntry = store.save;
export const updateBestiaryEntry = store.update;
export const deleteBestiaryEntry = store.remove;
export const getAllBestiary = store.getAll;
