// Casts: which characters belong to a set of novels (home novel, or shared into one through
// `secondary_novels`, ids compared as numbers), and the texts the cast screens share.
import { readSecondaryNovels } from "@/data/characterMetadata";
import { sameId } from "@/data/ids";

export interface Member {
  novel_id?: number | string | null;
  secondary_novels?: unknown;
}

export function belongsToCast(character: Member, novelIds: readonly unknown[]): boolean {
  const inSet = (id: unknown) => novelIds.some((novelId) => sameId(novelId, id));
  return inSet(character.novel_id) || readSecondaryNovels(character.secondary_novels).some(inSet);
}

/** Shared into other novels: the card footer of the world cast says so. */
export function isShared(character: Member): boolean {
  return readSecondaryNovels(character.secondary_novels).length > 0;
}

/** The linked novels of a world cast: the active ones when there are any, else the default novel alone. */
export function linkedNovelIds(novelId: number | null, activeNovelIds: readonly number[]): number[] {
  if (activeNovelIds.length > 0) return [...activeNovelIds];
  return novelId === null ? [] : [novelId];
}

/** By name, ascending (as the database orders text). */
export function byName<T extends { name?: string | null }>(characters: readonly T[]): T[] {
  const key = (character: T) => character.name ?? "";
  return [...characters].sort((a, b) => (key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0));
}

const quotedName = (name: string | null | undefined) => `"${name && name !== "" ? name : "este personaje"}"`;

/** The delete question of the characters page and of the world cast (which ends without the warning). */
export function deleteCharacterConfirmation(name: string | null | undefined, place: "page" | "cast") {
  return {
    title: "Eliminar Personaje",
    message:
      place === "page"
        ? `¿Estás seguro de que quieres eliminar a ${quotedName(name)}? Esta acción no se puede deshacer.`
        : `¿Estás seguro de que quieres eliminar a ${quotedName(name)}?`,
    confirmText: place === "page" ? "Eliminar Personaje" : "Eliminar",
  };
}
