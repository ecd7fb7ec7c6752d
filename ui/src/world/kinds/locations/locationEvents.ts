// Events created from a location sheet: a new event of the default book placed at the location, stored
// with the chronology's columns.
import type { Draft } from "@/data/records";
import { timelineEventStore, type TimelineEvent } from "@/data/stores/timelineEvents";
import { pickColumns } from "../../shared";

export const EVENT_COLUMNS = ["novel_id", "title", "event_date", "type", "description", "image", "metadata", "secondary_novels"] as const;
const EVENT_FALLBACKS = { type: "Evento Histórico", event_date: "", image: "" };

/** The event the dialog opens on: the default book, placed at this location. */
export function eventAt(novelId: number, locationId: number): Draft<TimelineEvent> {
  return { novel_id: novelId, metadata: JSON.stringify({ locations: [locationId] }) };
}

export function saveEvent(event: Draft<TimelineEvent>, novelId: number): Promise<TimelineEvent> {
  const home = event.novel_id ?? novelId;
  const columns = pickColumns({ ...event, novel_id: home }, EVENT_COLUMNS, EVENT_FALLBACKS);
  return timelineEventStore.save(home, (event.id === undefined ? columns : { ...columns, id: event.id }) as Draft<TimelineEvent>);
}
