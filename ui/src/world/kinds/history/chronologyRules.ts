// The chronology as plain functions: the event metadata, ordering and search, the lanes, and the texts
// built from an event (delete confirmation, AI instructions).
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { deleteMessage, indentedPrompt, matchesSearch, storedMetadataOf, type Obj } from "../../shared";

export const EVENT_TYPES = [
  "Evento Histórico",
  "Era / Período",
  "Nacimiento",
  "Fallecimiento",
  "Batalla",
  "Tratado / Pacto",
  "Desastre",
  "Otro",
] as const;

export const DEFAULT_TYPE = "Evento Histórico";
export const ERA = "Era / Período";
export const BIRTH = "Nacimiento";
export const DEATH = "Fallecimiento";

export const SIGNIFICANCES = ["Normal", "Mayor", "Crítico"] as const;
export const CRITICAL = "Crítico";

type LinkId = number | string;

/** The event sheet's metadata: exactly these keys (other stored keys are not carried over). */
export interface EventMetadata extends Obj {
  sort_date: number;
  significance: string;
  participants: LinkId[];
  locations: LinkId[];
  factions: LinkId[];
  consequences: string;
}

const isEmpty = (value: unknown) => value === undefined || value === null || value === "";

/** A number field's text as stored: an integer, else 0 ("-400" → -400; "12.5", "x", "" → 0). */
export function readInteger(text: string): number {
  if (!/^\s*[+-]?\d+\s*$/.test(text)) return 0;
  const value = Number(text.trim());
  return Number.isSafeInteger(value) ? value : 0;
}

/** A stored sort key as a number: a finite number, or a text that reads as one; anything else counts as 0. */
export function sortKeyOf(value: unknown): number {
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  if (typeof value === "string" && value.trim() !== "") {
    const read = Number(value);
    return Number.isFinite(read) ? read : 0;
  }
  return 0;
}

/** The six keys from the stored object: the stored value, or the default when it is missing or empty. */
export function readEventMetadata(stored: Obj): EventMetadata {
  const list = (value: unknown): LinkId[] => (Array.isArray(value) ? (value.filter((id) => typeof id === "number" || typeof id === "string") as LinkId[]) : []);
  const textOr = (value: unknown, fallback: string) => (isEmpty(value) ? fallback : typeof value === "string" ? value : String(value));
  return {
    sort_date: sortKeyOf(stored.sort_date),
    significance: textOr(stored.significance, "Normal"),
    participants: list(stored.participants),
    locations: list(stored.locations),
    factions: list(stored.factions),
    consequences: textOr(stored.consequences, ""),
  };
}

/** What lists need of an event's metadata, read once per row. */
export function eventSortKey(event: TimelineEvent): number {
  return sortKeyOf(storedMetadataOf(event).sort_date);
}

export function linksOf(event: TimelineEvent): { participants: unknown[]; locations: unknown[]; factions: unknown[] } {
  const stored = storedMetadataOf(event);
  const list = (value: unknown) => (Array.isArray(value) ? value : []);
  return { participants: list(stored.participants), locations: list(stored.locations), factions: list(stored.factions) };
}

export function significanceOf(event: TimelineEvent): string {
  const value = storedMetadataOf(event).significance;
  return typeof value === "string" && value !== "" ? value : "Normal";
}

/**
 * The events shown: by sort key ascending (equal keys keep their load order), then those whose title
 * contains the search, ignoring case. The free-text date plays no part.
 */
export function displayedEvents(events: readonly TimelineEvent[], search: string): TimelineEvent[] {
  const keyed = events.map((event, index) => ({ event, index, key: eventSortKey(event) }));
  keyed.sort((a, b) => a.key - b.key || a.index - b.index);
  return keyed.map(({ event }) => event).filter((event) => matchesSearch(search, event.title));
}

/** The event a search result asks to open, among those loaded (a store may hold its id as text); null when absent. */
export function askedEvent(events: readonly TimelineEvent[], asked: number | null | undefined): TimelineEvent | null {
  if (asked == null) return null;
  return events.find((event) => Number(event.id) === asked) ?? null;
}

// --- Lanes ---------------------------------------------------------------------------------------------

export type LaneId = "global" | "characters" | "factions" | "locations";

export interface Lane {
  id: LaneId;
  label: string;
  holds: (event: TimelineEvent) => boolean;
}

export const LANES: readonly Lane[] = [
  { id: "global", label: "Global", holds: () => true },
  { id: "characters", label: "Personajes", holds: (event) => linksOf(event).participants.length > 0 },
  { id: "factions", label: "Facciones", holds: (event) => linksOf(event).factions.length > 0 },
  { id: "locations", label: "Ubicaciones", holds: (event) => linksOf(event).locations.length > 0 },
];

export const INITIAL_LANES: readonly LaneId[] = ["global"];

/** A lane switched on goes after those already on; the last lane on cannot be switched off. */
export function toggledLanes(on: readonly LaneId[], lane: LaneId): LaneId[] {
  if (!on.includes(lane)) return [...on, lane];
  return on.length === 1 ? [...on] : on.filter((id) => id !== lane);
}

export function laneEvents(displayed: readonly TimelineEvent[], lane: LaneId): TimelineEvent[] {
  const rule = LANES.find((candidate) => candidate.id === lane);
  return rule === undefined ? [] : displayed.filter(rule.holds);
}

// --- Texts ---------------------------------------------------------------------------------------------

export const TEXTS = {
  heading: "Cronología e Historia",
  line: "Escribe la epopeya de tu mundo en el tejido del tiempo.",
  newButton: "Registrar Hito",
  search: "Buscar evento...",
  empty: "El tiempo aún no ha sido escrito. Registra el primer gran evento.",
  saved: "Evento histórico guardado correctamente",
  saveFailed: "Error al guardar el evento",
  deleted: "Hito histórico eliminado correctamente",
  deleteTitle: "Eliminar Hito Histórico",
  titleMissing: "El evento debe tener un título.",
  noDate: "S/F",
  eraStart: "INICIO DE ERA",
  noDescription: "Sin descripción de los hechos...",
} as const;

export function deleteEventMessage(title: unknown): string {
  return deleteMessage("¿Estás seguro de que deseas eliminar ", title, "este hito", "? El pasado será olvidado y esta acción no se puede deshacer.");
}

/** The "IA" instructions: the prompt written around the event's data. */
export function eventInstructions(row: Partial<TimelineEvent>, meta: EventMetadata): string {
  const data = {
    title: row.title,
    date: row.event_date,
    type: row.type,
    description: row.description,
    significance: meta.significance,
    consequences: meta.consequences,
    participants: meta.participants,
    locations: meta.locations,
  };
  return indentedPrompt([
    "Analiza este evento histórico para una novela.",
    "",
    "DATOS DEL EVENTO:",
    JSON.stringify(data, null, 2),
    "",
    "Tus tareas:",
    "1. Evaluar el impacto narrativo (causa y efecto).",
    "2. Identificar posibles agujeros de guion (inconsistencias cronológicas o lógicas).",
    "3. Sugerir 3 consecuencias inesperadas (efecto mariposa).",
    "",
    "Responde ÚNICAMENTE en este formato JSON:",
    "{",
    '  "feedback": "Análisis general del evento...",',
    '  "risks": ["Posible agujero de guion 1", "Inconsistencia 2"],',
    '  "suggestions": ["Consecuencia inesperada 1", "Consecuencia 2"]',
    "}",
  ]);
}

/** Eras are drawn as bands across the line, with no delete button. */
export function isEra(event: { type?: unknown }): boolean {
  return event.type === ERA;
}
