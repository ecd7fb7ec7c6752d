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

const store = kindStore<MagicSystem>(MAGIC_SYSTEMS);

export const getMagicSystems = store.getForNovel;
export const getMagicSystemsOfBooks = store.getForBooks;
export const saveMagicSystem = store.save;
export const updateMagicSystem = store.update;
export const deleteMagicSystem = store.remove;
export const getAllMagicSystems = store.getAll;
