// The organisation sheet's options and measures.
import type { Item } from "@/data/stores/items";
import { hasId, member, storedMetadataOf, text } from "../../shared";
import type { Ally, Power } from "./factionMetadata";

export const FACTION_TYPES = ["Corporación", "Ejército", "Gremio", "Culto/Religión", "Organización Secreta", "Gobierno/Nación", "Rebelión", "Sindicato Criminal", "Nobleza", "Otro"] as const;
export const STATUSES = ["Oficial", "Proscrito", "Secreto", "En el Exilio", "Disuelto"] as const;
export const REACHES = ["Local", "Regional", "Continental", "Global", "Interplanetario", "Universal"] as const;
export const RESOURCES = ["Escasos", "Limitados", "Medios", "Abundantes", "Ilimitados"] as const;
export const LINK_TYPES = ["Alianza", "Vasalaje", "Guerra Fría", "Conflicto", "Tregua", "Neutral"] as const;

export const POWERS: ReadonlyArray<{ key: keyof Power; label: string }> = [
  { key: "military", label: "Poder Militar" },
  { key: "political", label: "Influencia Política" },
  { key: "economic", label: "Sujeción Económica" },
  { key: "social", label: "Influencia Social" },
];

export const SUPERIOR_KINDS = [
  { value: "faction", label: "Facción" },
  { value: "location", label: "Nación / Ubicación" },
] as const;

const powerOf = (power: unknown, key: keyof Power) => {
  const value = member(power, key);
  return typeof value === "number" && Number.isFinite(value) ? value : 5;
};

/** "Influencia Mundial": the mean of the four powers (5 when missing), rounded, times ten, as a percentage. */
export function worldInfluence(power: unknown): number {
  const mean = POWERS.reduce((sum, { key }) => sum + powerOf(power, key), 0) / POWERS.length;
  return Math.round(mean) * 10;
}

/** The card's status chip: its text and tone. */
export function statusChip(metadata: Record<string, unknown>): { status: string; tone: "green" | "red" | "amber" } {
  const stored = member(metadata.vitals, "status");
  const status = metadata.vitals === undefined ? "Oficial" : text(stored) || "Oficial";
  return { status, tone: status === "Oficial" ? "green" : status === "Proscrito" ? "red" : "amber" };
}

export function hasLeader(metadata: Record<string, unknown>): boolean {
  const ids = member(metadata.structure, "leader_ids");
  const legacy = member(metadata.structure, "leader_id");
  return (Array.isArray(ids) && ids.length > 0) || (legacy !== undefined && legacy !== null && legacy !== "");
}

export function hasAllies(metadata: Record<string, unknown>): boolean {
  const allies = member(metadata.relations, "allies");
  return Array.isArray(allies) && allies.length > 0;
}

/** The chain of command from the top: the last rank first; the top one cannot be removed. */
export function pyramid(ranks: readonly string[]): Array<{ rank: string; index: number; width: number; top: boolean }> {
  return [...ranks]
    .map((rank, index) => ({ rank, index }))
    .reverse()
    .map((entry, position) => ({ ...entry, width: 160 + 40 * position, top: position === 0 }));
}

/** A new base rank goes in front of the list. */
export function withBaseRank(ranks: readonly string[], rank: string): string[] {
  return rank === "" ? [...ranks] : [rank, ...ranks];
}

/**
 * "Establecer Vínculo": the first organisation of the list whose name contains the text (ignoring case;
 * an empty text matches the first), the organisation itself included; null when none matches.
 */
export function allyFor(factions: ReadonlyArray<{ id: number; name?: string | null }>, search: string): Ally | null {
  const wanted = search.toLowerCase();
  const found = factions.find((faction) => (faction.name ?? "").toLowerCase().includes(wanted));
  return found === undefined ? null : { id: found.id, type: "Alianza" };
}

/** Whether the object's stored metadata lists the organisation (unreadable metadata: not assigned). */
export function inArsenal(item: Pick<Item, "metadata">, factionId: unknown): boolean {
  return hasId(member(storedMetadataOf(item).properties, "faction_ids") as unknown[] | undefined, factionId);
}

/** The arsenal: assigned objects, and the others that match the search (all of them for an empty search). */
export function arsenalOf(items: readonly Item[], factionId: unknown, search: string): { assigned: Item[]; offered: Item[] } {
  const wanted = search.toLowerCase();
  const assigned = items.filter((item) => inArsenal(item, factionId));
  const offered = items.filter(
    (item) => !inArsenal(item, factionId) && [(item.name ?? ""), item.type ?? ""].some((field) => field.toLowerCase().includes(wanted)),
  );
  return { assigned, offered };
}

/** The locations administered by the organisation: their sovereign is it. */
export function administered<T extends { metadata?: unknown }>(locations: readonly T[], factionId: unknown): T[] {
  if (factionId === undefined || factionId === null) return [];
  return locations.filter((location) => {
    const sovereign = member(storedMetadataOf(location).society, "faction_id");
    return sovereign !== undefined && sovereign !== null && sovereign !== "" && Number(sovereign) === Number(factionId);
  });
}
