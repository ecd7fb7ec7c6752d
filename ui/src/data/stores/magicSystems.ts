// Magic systems: an encyclopedia kind, on the shared kind operations.
import { MAGIC_SYSTEMS } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

export interface MagicSystem extends EncyclopediaEntry {
  name: string;
  type?: string | null;
  description?: string | null;
  power_source?: string | null;
  rules?: string | null;
  image?: string | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const magicSystemStore = kindStore<MagicSystem>(MAGIC_SYSTEMS);
const store = magicSystemStore;

export const getMagicSystems = store.getForNovel;
export const getMagicSystemsOfBooks = store.getForBooks;
export const saveMagicSystem = store.save;
export const updateMagicSystem = store.update;
export const deleteMagicSystem = store.remove;
export const getAllMagicSystems = store.getAll;
