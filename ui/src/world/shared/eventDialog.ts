// The seam to the chronology's event dialog: a location sheet opens it above itself on a new event placed
// there. The chronology provides the dialog through this context; without one the sheet offers no button.
import { createContext, type ComponentType } from "react";
import type { Character, Draft, Novel } from "@/data/records";
import type { Faction } from "@/data/stores/factions";
import type { Location } from "@/data/stores/locations";
import { timelineEventStore, type TimelineEvent } from "@/data/stores/timelineEvents";
import { pickColumns } from "./sheetRules";

export interface TimelineEventDialogProps {
  isOpen: boolean;
  /** The event to edit; a new one has no id. */
  event: Draft<TimelineEvent>;
  onClose: () => void;
  /** Stores what the dialog hands over (the opener's save: it closes the dialog on success). */
  onSave: (event: Draft<TimelineEvent>) => Promise<void>;
  allNovels: readonly Novel[];
  allCharacters: readonly Character[];
  allLocations: readonly Location[];
  allFactions: readonly Faction[];
}

export const TimelineEventDialogContext = createContext<ComponentType<TimelineEventDialogProps> | null>(null);

/** The columns the chronology's insert and update statements name. */
export const TIMELINE_EVENT_COLUMNS = ["novel_id", "title", "event_date", "type", "description", "image", "metadata", "secondary_novels"] as const;

/**
 * Stores an event the dialog handed over: a new one (no id) is inserted, another updated; the home book is
 * the event's own, else the default book. An empty date is stored as an empty text, no type as "Evento
 * Histórico"; a new event's picture is an empty text and an existing one's is carried as it is.
 */
export function storeTimelineEvent(event: Draft<TimelineEvent>, defaultBook: number): Promise<TimelineEvent> {
  const home = event.novel_id ?? defaultBook;
  const isNew = event.id === undefined;
  const fallbacks = isNew ? { type: "Evento Histórico", event_date: "", image: "" } : { type: "Evento Histórico", event_date: "" };
  const columns = pickColumns({ ...event, novel_id: home }, TIMELINE_EVENT_COLUMNS, fallbacks);
  return timelineEventStore.save(home, (isNew ? columns : { ...columns, id: event.id }) as Draft<TimelineEvent>);
}
