// The eight world lists of the linked books, loaded together; a list whose query fails keeps its
// previous content (the failure is only logged).
import { getBestiaryOfBooks } from "@/data/stores/bestiary";
import { getCharactersOfBooks } from "@/data/stores/characters";
import { getCulturesOfBooks } from "@/data/stores/cultures";
import { getFactionsOfBooks } from "@/data/stores/factions";
import { getItemsOfBooks } from "@/data/stores/items";
import { getLocationsOfBooks } from "@/data/stores/locations";
import { getMagicSystemsOfBooks } from "@/data/stores/magicSystems";
import { getTimelineEventsOfBooks } from "@/data/stores/timelineEvents";
import type { WorldLists } from "../shared/types";

const LOADERS: { [K in keyof WorldLists]: (ids: readonly number[]) => Promise<WorldLists[K]> } = {
  locations: getLocationsOfBooks,
  items: getItemsOfBooks,
  factions: getFactionsOfBooks,
  magicSystems: getMagicSystemsOfBooks,
  cultures: getCulturesOfBooks,
  timelineEvents: getTimelineEventsOfBooks,
  bestiary: getBestiaryOfBooks,
  characters: getCharactersOfBooks,
};

export async function loadWorldLists(ids: readonly number[], previous: WorldLists): Promise<WorldLists> {
  const keys = Object.keys(LOADERS) as Array<keyof WorldLists>;
  const results = await Promise.allSettled(keys.map((key) => LOADERS[key](ids)));
  const next = { ...previous } as Record<keyof WorldLists, unknown>;
  results.forEach((result, index) => {
    const key = keys[index] as keyof WorldLists;
    if (result.status === "fulfilled") next[key] = result.value;
    else console.error(`Failed to load world list ${key}`, result.reason);
  });
  return next as WorldLists;
}
