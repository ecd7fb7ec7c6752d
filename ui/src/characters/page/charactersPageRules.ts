// The characters page's rules: the filter, the new-character record and what a save stores.
import { sameId } from "@/data/ids";
import type { CharacterRecord } from "../sheet/sheetRules";

export interface ListedCharacter {
  id: number;
  name: string;
  role?: string | null;
  novel_id?: number | null;
  novel_title?: string;
  [field: string]: unknown;
}

/** Shown when the search (ignoring case) is in the name, role or novel title, and the novel filter allows it. */
export function filterCharacters<T extends ListedCharacter>(characters: readonly T[], search: string, novelFilter: string): T[] {
  const wanted = search.toLowerCase();
  return characters.filter((character) => {
    const text = [character.name, character.role, character.novel_title].map((part) => String(part ?? "").toLowerCase());
    return text.some((part) => part.includes(wanted)) && (novelFilter === "" || String(character.novel_id) === novelFilter);
  });
}

/** What "Nuevo Personaje" hands to the sheet: the filtered novel, else the first one, else none. */
export function newCharacterRecord(novelFilter: string, novels: readonly { id: number }[]) {
  const novelId = novelFilter !== "" ? Number(novelFilter) : (novels[0]?.id ?? null);
  return {
    name: "Nuevo Personaje",
    role: "Protagonista",
    novel_id: novelId,
    description: "",
    biography: "",
    metadata: JSON.stringify({ tags: [], traits: [], visuals: { colors: [] }, vitals: { age: "", height: "", origin: "", archetype: "" } }),
  };
}

export const NAME_AND_NOVEL_NEEDED = "Por favor asigna un nombre y una novela al personaje.";
export const SAVED = "Personaje guardado con éxito";

/**
 * The record to store, or null when it still lacks a name or a novel (a record without novel takes the
 * filtered one). The page stores the home novel and the shared novels the sheet changed, as the world
 * cast does.
 */
export function recordToStore(record: CharacterRecord, novelFilter: string) {
  const novelId = record.novel_id ?? (novelFilter !== "" ? Number(novelFilter) : null);
  const name = typeof record.name === "string" ? record.name : "";
  if (name === "" || novelId === null || novelId === undefined) return null;
  const common = {
    novel_id: novelId,
    name,
    role: record.role,
    biography: record.biography,
    metadata: record.metadata,
    image: record.image ?? "",
    secondary_novels: record.secondary_novels,
  };
  return record.id === undefined || record.id === null ? { ...common, description: record.description ?? "" } : { ...common, id: record.id };
}

/** Whether the listed character is the one the sheet shows. */
export const isOpenCharacter = (listed: { id: unknown }, open: { id?: unknown }) => sameId(listed.id, open.id);
