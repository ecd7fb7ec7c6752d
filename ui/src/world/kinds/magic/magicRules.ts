// The magic system sheet's options and measures.
import { member, storedMetadataOf, text } from "../../shared";
import type { Tier } from "./magicMetadata";

export const MAGIC_TYPES = ["Magia Dura", "Magia Blanda", "Sistema Híbrido", "Tecromancia", "Alquimia", "Poder Psíquico", "Divino", "Otro"] as const;
export const FREQUENCIES = ["Universal", "Común", "Poco común", "Raro", "Legendario", "Único"] as const;

/** A new tier's level is the number of tiers plus one: levels are never renumbered, so they may repeat. */
export function withNewTier(tiers: readonly Tier[]): Tier[] {
  return [...tiers, { level: tiers.length + 1, name: "Nuevo Rango", abilities: "" }];
}

/** The card's frequency chip: `fundamentals.rarity` ("Común" when missing) and its tone. */
export function frequencyChip(row: { metadata?: unknown }): { rarity: string; tone: "amber" | "purple" | "pink" } {
  const rarity = text(member(storedMetadataOf(row).fundamentals, "rarity")) || "Común";
  return { rarity, tone: rarity === "Legendario" || rarity === "Único" ? "amber" : rarity === "Raro" ? "purple" : "pink" };
}

export function spellCount(row: { metadata?: unknown }): number {
  const spells = storedMetadataOf(row).spells;
  return Array.isArray(spells) ? spells.length : 0;
}
