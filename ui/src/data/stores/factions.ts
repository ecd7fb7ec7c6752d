// Organisations: an encyclopedia kind, on the shared kind operations.
import { FACTIONS } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

export interface Faction extends EncyclopediaEntry {
  name: string;
  type?: string | null;
  description?: string | null;
  image?: string | null;
  motto?: string | null;
  parent_id?: number | null;
  parent_type?: string | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const factionStore = kindStore<Faction>(FACTIONS);
const store = factionStore;

export const getFactions = store.getForNovel;
export const getFactionsOfBooks = store.getForBooks;
export const saveFaction = store.save;
export const updateFaction = store.update;
export const deleteFaction = store.remove;
export const getAllFactions = store.getAll;
