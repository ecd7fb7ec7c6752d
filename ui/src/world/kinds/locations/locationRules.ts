// The location sheet's options and measures, as plain data and functions.
import type { Novel } from "@/data/records";
import type { Faction } from "@/data/stores/factions";
import { isFilled, member, storedMetadataOf, text } from "../../shared";
import type { LocationMetadata, Radar } from "./locationMetadata";

export const LOCATION_TYPES = [
  "Universo", "Galaxia", "Sistema Solar", "Planeta", "Satélite", "Continente", "País", "Región", "Ciudad", "Pueblo",
  "Barrio", "Edificio", "Habitación", "Industrial", "Místico", "Espacio", "Otro",
] as const;

/** The types whose sheet shows "Leyes de la Realidad". */
export const REALITY_LAW_TYPES: readonly string[] = ["Universo", "Galaxia", "Planeta"];

export const ACCESSIBILITY = ["Público", "Restringido", "Oculto", "Privado", "Inaccesible"] as const;

export const WEALTH_LEVELS = [
  { value: "pobre", label: "Pobre / Subsistencia" },
  { value: "modesto", label: "Modesto / Autosuficiente" },
  { value: "rico", label: "Próspero / Rico" },
  { value: "lujoso", label: "Lujoso / Exorbitante" },
] as const;

export const DEFAULT_ACCENT = "#3b82f6";

export const PROFILE: ReadonlyArray<{ key: keyof Radar; label: string; descriptions: readonly [string, string, string, string, string] }> = [
  { key: "natural", label: "Recursos Naturales", descriptions: ["Esterilidad absoluta", "Recursos escasos", "Equilibrio natural", "Abundancia", "Paraíso virgen"] },
  { key: "safety", label: "Seguridad / Paz", descriptions: ["Zona de guerra", "Inestabilidad", "Vigilancia moderada", "Paz civil", "Utopía absoluta"] },
  { key: "tech", label: "Desarrollo Tecnológico", descriptions: ["Prehistórico", "Nivel industrial", "Era espacial", "Alta tecnología", "Singularidad"] },
  { key: "population", label: "Densidad de Población", descriptions: ["Inhabitado", "Asentamientos rurales", "Densidad media", "Metrópolis", "Superpoblado"] },
];

/** Which of the five descriptions a profile value gets. */
export function profileStep(value: number): number {
  return Math.min(Math.floor(Math.max(0, value) / 21), 4);
}

export const PRESETS: ReadonlyArray<{ label: string; radar: Radar }> = [
  { label: "Utopía", radar: { natural: 90, safety: 100, tech: 80, population: 40 } },
  { label: "Páramo", radar: { natural: 10, safety: 10, tech: 5, population: 5 } },
  { label: "Metrópolis", radar: { natural: 20, safety: 60, tech: 90, population: 100 } },
  { label: "Ciberpunk", radar: { natural: 5, safety: 20, tech: 100, population: 95 } },
  { label: "Místico", radar: { natural: 100, safety: 80, tech: 0, population: 10 } },
  { label: "Militar", radar: { natural: 40, safety: 95, tech: 85, population: 60 } },
];

export interface TagSpec {
  label: string;
  placeholder: string;
  suggestions: readonly string[];
}

export const TAGS = {
  flora: { label: "Flora & Recursos Vegetales", placeholder: "Pinos de cristal, Musgo...", suggestions: ["Bosques", "Jungla", "Desierto", "Hongos", "Líquenes"] },
  fauna: { label: "Fauna & Seres Vivos", placeholder: "Lobos de sombra, Aves...", suggestions: ["Depredadores", "Aves", "Bestias de Carga", "Insectos", "Acuáticos"] },
  climate: { label: "Clima Habitual", placeholder: "Gélido, Tropical...", suggestions: ["Gélido", "Tropical", "Árido", "Templado", "Tormentoso"] },
  terrain: { label: "Terreno Dominante", placeholder: "Montañoso, Llanuras...", suggestions: ["Montañoso", "Boscoso", "Desértico", "Pantano", "Volcánico"] },
  atmosphere: { label: "Atmósfera / Aire", placeholder: "Respirable, Nociva...", suggestions: ["Respirable", "Tóxica", "Sin Oxígeno", "Densa", "Tenue"] },
  gravity: { label: "Gravedad", placeholder: "1.0G, Microgravedad...", suggestions: ["1.0G (Estándar)", "Baja (0.4G)", "Alta (2.5G)", "Nula", "Variable"] },
  population: { label: "Demografía Principal", placeholder: "Humanos, Elfos...", suggestions: ["Humanos", "Raza Mixta", "Autómatas", "Nómadas", "Aristocracia"] },
  government: { label: "Sistema de Gobierno", placeholder: "Monarquía, Corporatocracia...", suggestions: ["Imperio", "República", "Teocracia", "Anarquía", "Ley Marcial"] },
  trade: { label: "Foco Comercial", placeholder: "Minería, Turismo...", suggestions: ["Agricultura", "Tecnología", "Mercado Negro", "Pesca", "Manufactura"] },
} as const satisfies Record<string, TagSpec>;

const percent = (filled: number, checks: number) => Math.round((filled / checks) * 100);

interface Named {
  name?: string | null;
  type?: string | null;
}

/** "Detalle" of the card: name, type, climate, terrain, visual colours, government. */
export function cardCompleteness(row: Named & { metadata?: unknown }): number {
  const metadata = storedMetadataOf(row);
  const geography = metadata.geography;
  const checks = [row.name, row.type, member(geography, "climate"), member(geography, "terrain"), member(member(geography, "sensory"), "colors"), member(metadata.society, "government")];
  return percent(checks.filter(isFilled).length, checks.length);
}

/** "Detalle Global": the mean card completeness, rounded; 0 without locations. */
export function globalCompleteness(rows: ReadonlyArray<Named & { metadata?: unknown }>): number {
  if (rows.length === 0) return 0;
  return Math.round(rows.reduce((sum, row) => sum + cardCompleteness(row), 0) / rows.length);
}

/** "Densidad de Mundo" of the sheet: 8 checks, 9 once the location has a milestones list. */
export function sheetCompleteness(row: Named, metadata: LocationMetadata): { percent: number; checks: number } {
  const { geography, society, lore } = metadata;
  const checks: unknown[] = [row.name, row.type, geography.climate, geography.terrain, geography.sensory?.scent, geography.sensory?.colors, society.government, society.economy];
  if (lore.milestones !== undefined) checks.push(lore.milestones);
  return { percent: percent(checks.filter(isFilled).length, checks.length), checks: checks.length };
}

/** Colour of the card's "Detalle" chip. */
export function completenessTone(value: number): "green" | "amber" | "red" {
  return value > 80 ? "green" : value > 40 ? "amber" : "red";
}

/** The sovereign organisation's primary colour, else the locations' blue. */
export function locationAccent(metadata: LocationMetadata, factions: readonly Faction[]): string {
  const id = metadata.society.faction_id;
  if (id === undefined || id === null) return DEFAULT_ACCENT;
  const faction = factions.find((candidate) => Number(candidate.id) === Number(id));
  if (faction === undefined) return DEFAULT_ACCENT;
  const primary = member(storedMetadataOf(faction).colors, "primary");
  return typeof primary === "string" && primary !== "" ? primary : DEFAULT_ACCENT;
}

/** The saga of the location's home book, when it has one. */
export function homeSaga(novels: readonly Novel[], home: unknown): string | null {
  const novel = novels.find((candidate) => home !== null && home !== undefined && Number(candidate.id) === Number(home));
  const saga = novel?.saga;
  return typeof saga === "string" && saga.trim() !== "" ? saga : null;
}

/** The characters whose sheet places them here (their `vitals.location_id`). */
export function residentsOf<T extends { metadata?: unknown }>(characters: readonly T[], locationId: unknown): T[] {
  if (locationId === undefined || locationId === null) return [];
  return characters.filter((character) => {
    const place = member(storedMetadataOf(character).vitals, "location_id");
    return place !== undefined && place !== null && place !== "" && Number(place) === Number(locationId);
  });
}

/** The events whose metadata places them here. */
export function eventsAt<T extends { metadata?: unknown }>(events: readonly T[], locationId: unknown): T[] {
  if (locationId === undefined || locationId === null) return [];
  return events.filter((event) => {
    const places = storedMetadataOf(event).locations;
    return Array.isArray(places) && places.some((place) => place !== null && Number(place) === Number(locationId));
  });
}

/** The card's population bar: the stored value (0 when absent), kept within 0–100. */
export function populationOf(row: { metadata?: unknown }): number {
  const value = member(member(storedMetadataOf(row).geography, "resources_radar"), "population");
  return typeof value === "number" && Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 0;
}

/** The card's climate line. */
export function climateOf(row: { metadata?: unknown }): string {
  const climate = text(member(storedMetadataOf(row).geography, "climate"));
  return climate === "" ? "Clima Desconocido" : climate;
}
