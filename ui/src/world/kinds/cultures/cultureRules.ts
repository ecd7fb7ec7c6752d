// The culture sheet's options and the card's figures.
import { member, storedMetadataOf, text } from "../../shared";

export const CULTURE_TYPES = ["Etnia/Cultura", "Religión", "Orden/Filosofía", "Subcultura", "Civilización Antigua", "Otro"] as const;

/** "Creencias": 1 when the culture has gods, plus the number of practised magic systems. */
export function beliefCount(row: { metadata?: unknown }): number {
  const beliefs = storedMetadataOf(row).beliefs;
  const magic = member(beliefs, "practiced_magic");
  return (text(member(beliefs, "gods_entities")) !== "" ? 1 : 0) + (Array.isArray(magic) ? magic.length : 0);
}

export function cultureBadges(row: { metadata?: unknown }): { religion: boolean; traditions: boolean } {
  const metadata = storedMetadataOf(row);
  return { religion: text(member(metadata.beliefs, "gods_entities")) !== "", traditions: text(member(metadata.traditions, "festivals")) !== "" };
}
