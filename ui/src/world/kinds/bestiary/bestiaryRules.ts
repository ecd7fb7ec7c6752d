// The bestiary's options, the card's risk meter and habitat line, and the sheet's threat meter.
import { member, storedMetadataOf, text } from "../../shared";

export const SPECIES_TYPES = ["Fiera / Animal", "Planta / Flora", "Monstruo / Bestia", "Legendario", "Parásito", "Forma de Vida Etérea", "Otro"] as const;
export const SOCIAL_STRUCTURES = ["Solitario", "Pareja", "Manada / Grupo", "Colonia / Enjambre", "Estructura Compleja"] as const;
export const BEHAVIOURS = ["Salvaje", "Hostil", "Entrenable", "Doméstico", "Simbionte"] as const;

const DANGER_LEVELS: Record<string, number> = { Letal: 10, Extremo: 9, Alto: 7, Medio: 4 };

/** A plant gets a leaf on its card; everything else an insect. */
export function isFlora(speciesType: unknown): boolean {
  return typeof speciesType === "string" && (speciesType.includes("Planta") || speciesType.includes("Flora"));
}

/** The threat the sheet records, a whole number from 1 to 100 (1 when missing). */
export function threatOf(abilities: unknown): number {
  const value = member(abilities, "threat_score");
  return typeof value === "number" && Number.isFinite(value) ? Math.min(100, Math.max(1, Math.round(value))) : 1;
}

export interface Risk {
  /** Lit segments of the card's ten-segment meter. */
  level: number;
  label: string;
  tone: "red" | "yellow" | "green";
}

function levelLabel(level: number): string {
  return level >= 10 ? "Letal" : level >= 9 ? "Extremo" : level >= 7 ? "Alto" : level >= 4 ? "Medio" : "Bajo";
}

const toneOf = (level: number): Risk["tone"] => (level > 7 ? "red" : level > 3 ? "yellow" : "green");

/**
 * The card's risk: the sheet's threat (1–100) on the meter's scale of ten, named like the danger levels;
 * an older entry without a threat but with a `danger_level` keeps the level that names.
 */
export function riskOf(row: { metadata?: unknown }): Risk {
  const abilities = storedMetadataOf(row).abilities;
  const threat = member(abilities, "threat_score");
  if (typeof threat === "number" && Number.isFinite(threat)) {
    const level = Math.min(10, Math.max(1, Math.ceil(threatOf(abilities) / 10)));
    return { level, label: levelLabel(level), tone: toneOf(level) };
  }
  const danger = text(member(abilities, "danger_level")) || "Bajo";
  const level = DANGER_LEVELS[danger] ?? 2;
  return { level, label: danger, tone: toneOf(level) };
}

/** The card's habitat line: the sheet's habitat description, else the `habitat` column of older rows. */
export function habitatOf(row: { habitat?: string | null; metadata?: unknown }): string {
  const notes = text(member(storedMetadataOf(row).ecology, "habitat_notes"));
  if (notes !== "") return notes;
  return typeof row.habitat === "string" && row.habitat !== "" ? row.habitat : "Hábitat Desconocido";
}

export function lifespanOf(row: { metadata?: unknown }): string {
  return text(member(storedMetadataOf(row).biology, "lifespan")) || "Desconocida";
}

/** The sheet's threat meter: the colours of its band, whether the number glows and the skull pulses. */
export function threatLook(threat: number): { band: string; number: string; glow: boolean; pulse: boolean } {
  const [band, number] = threat < 30 ? ["#10b981", "#34d399"] : threat < 60 ? ["#f59e0b", "#fbbf24"] : threat < 85 ? ["#ef4444", "#f87171"] : ["#ff0000", "#ff0000"];
  return { band, number, glow: threat >= 85, pulse: threat > 80 };
}

/** A behaviour toggled in or out of the list. */
export function toggledBehaviour(list: readonly string[] | undefined, behaviour: string): string[] {
  const current = list ?? [];
  return current.includes(behaviour) ? current.filter((entry) => entry !== behaviour) : [...current, behaviour];
}
