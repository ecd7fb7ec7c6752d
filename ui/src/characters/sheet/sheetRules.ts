// The character sheet's rules without a DOM: the working state built from a row, what is handed to the
// opening page, the profile completeness, the radar's scale, and the option tables of the tabs.
import {
  characterMetadataText, DEFAULT_KEY_COLOR, readCharacterMetadata, readSecondaryNovels, type CharacterMetadata,
  type CustomAttribute, type GalleryEntry, type LoadoutSlot, type Trait,
} from "@/data/characterMetadata";
import { now } from "@/data/clock";
import { sameId } from "@/data/ids";
import type { Character } from "@/data/records";

/** A character row as handed to the sheet: one without `id` is a character not yet stored. */
export type CharacterDraft = Partial<Character> & { [field: string]: unknown };

/** What the sheet hands to the opening page's save: the row with both JSON columns as text. */
export type CharacterRecord = CharacterDraft & { metadata: string; secondary_novels: string };

export interface WorkingCharacter {
  row: CharacterDraft;
  metadata: CharacterMetadata;
  /** The further novels; kept beside the metadata, never inside it. */
  secondary: Array<number | string>;
}

export function buildWorking(character: CharacterDraft): WorkingCharacter {
  return {
    row: { ...character },
    metadata: readCharacterMetadata(character.metadata).metadata,
    secondary: readSecondaryNovels(character.secondary_novels),
  };
}

/** "Guardar": null when the name is missing or blank (nothing is handed over), else the record to store. */
export function handOver(working: WorkingCharacter): CharacterRecord | null {
  const name = working.row.name;
  if (typeof name !== "string" || name.trim() === "") return null;
  return {
    ...working.row,
    metadata: characterMetadataText(working.metadata),
    secondary_novels: JSON.stringify(working.secondary),
  };
}

export const NAME_MISSING = "El personaje debe tener un nombre.";

const filled = (value: unknown) =>
  value !== undefined && value !== null && value !== "" && value !== false && !(Array.isArray(value) && value.length === 0);

/** Profile completeness in percent: eleven values, each filled or not. */
export function completeness({ row, metadata }: WorkingCharacter): number {
  const values = [
    row.name,
    row.role,
    row.biography,
    metadata.vitals.age,
    metadata.vitals.origin,
    metadata.psychology.fears,
    metadata.psychology.desires,
    metadata.psychology.motivation,
    metadata.narrative.arc,
    metadata.gallery.length > 0,
    metadata.relationships.length > 0,
  ];
  return Math.round((values.filter(filled).length * 100) / values.length);
}

export function keyColor(metadata: CharacterMetadata): string {
  return typeof metadata.visuals.color_key === "string" && metadata.visuals.color_key !== "" ? metadata.visuals.color_key : DEFAULT_KEY_COLOR;
}

/** "PROYECTO: …" of the left column: the home novel's title in capitals, or "CARGANDO..." when not found. */
export function projectLine(row: CharacterDraft, novels: readonly { id: number; title: string }[]): string {
  const home = novels.find((novel) => sameId(novel.id, row.novel_id));
  return `PROYECTO: ${home === undefined ? "CARGANDO..." : home.title.toUpperCase()}`;
}

export function linkedProjectsLine(secondary: readonly unknown[]): string {
  return secondary.length > 0 ? `+${secondary.length} Proyectos Vinculados` : "Gestor de Personajes";
}

// --- the personality radar

/** Radius of the radar's outer ring in the 200 × 200 drawing. */
export const RADAR_RADIUS = 70;
export const RADAR_MIN_TRAITS = 3;

/** A trait's distance from the centre as a share of the radius: −3 lies at one tenth, 3 at the rim. */
export function radarShare(value: unknown): number {
  const v = Math.min(3, Math.max(-3, Math.round(Number(value) || 0)));
  return 0.1 + (0.9 * (v + 3)) / 6;
}

export function axisLabel(trait: Trait): string {
  return typeof trait.secondaryName === "string" && trait.secondaryName !== "" ? trait.secondaryName : trait.name;
}

// --- option tables

export const ROLES = ["Protagonista", "Antagonista", "Secundario", "Villano"] as const;

export const ALIGNMENTS = ["Legal", "Social", "Caótico", "Bueno", "Neutral", "Malvado", "Puro", "Gris", "Oscuro"] as const;

/** Stored arc value and the label the button shows. */
export const ARCS = [
  { value: "Crecimiento", label: "Ascenso" },
  { value: "Caída", label: "Ocaso" },
  { value: "Estático", label: "Eje" },
  { value: "Redención", label: "Renacer" },
  { value: "Corrupción", label: "Abismo" },
] as const;

export const SLOT_ICONS = ["Sword", "Shield", "Gem", "Sparkles", "Zap", "Box", "Target", "Activity", "HeartPulse", "Eye", "Globe"] as const;
export type SlotIcon = (typeof SLOT_ICONS)[number];

/** A slot's icon name as one of the table; any other name shows the box. */
export function slotIcon(name: unknown): SlotIcon {
  return (SLOT_ICONS as readonly unknown[]).includes(name) ? (name as SlotIcon) : "Box";
}

// --- new entries made by the writer

const millis = () => now().getTime();

export const newTrait = (): Trait => ({ id: `t${millis()}`, name: "Nuevo Rasgo", secondaryName: "Opuesto", value: 0, type: "scale" });
export const newAttribute = (): CustomAttribute => ({ id: `attr_${millis()}`, name: "Nuevo Atributo", value: "" });
export const newGalleryEntry = (url: string): GalleryEntry => ({ id: `gal_${millis()}`, url, title: "Nueva Variación", description: "" });
export const newSlot = (): LoadoutSlot => ({ id: `slot_${millis()}`, label: "Equipo", icon: "Box", itemId: null });

/** The id a stored picture is filed under: the character's id, or "temp_" and the time before its first save. */
export function pictureOwner(row: CharacterDraft): { novel: string | number; name: string | number } {
  const novel = row.novel_id === undefined || row.novel_id === null || row.novel_id === ("" as unknown) ? "uncategorized" : row.novel_id;
  const name = row.id === undefined || row.id === null ? `temp_${millis()}` : row.id;
  return { novel, name };
}
