// Locations of the world: an encyclopedia kind, on the shared kind operations.
import { LOCATIONS } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

export interface Location extends EncyclopediaEntry {
  name: string;
  type?: string | null;
  description?: string | null;
  image?: string | null;
  /** The enclosing location. */
  parent_id?: number | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const locationStore = kindStore<Location>(LOCATIONS);
const store = locationStore;

export const getLocations = store.getForNovel;
export const getLocationsOfBooks = store.getForBooks;
export const saveLocation = store.save;
export const updateLocation = store.update;
export const deleteLocation = store.remove;
export const getAllLocations = store.getAll;
