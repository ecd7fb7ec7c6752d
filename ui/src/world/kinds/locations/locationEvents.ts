// Events created from a location sheet: a new event of the default book placed at the location.
import type { Draft } from "@/data/records";
import type { TimelineEvent } from "@/data/stores/timelineEvents";

/** The event the dialog opens on: the default book, placed at this location. */
export function eventAt(novelId: number, locationId: number): Draft<TimelineEvent> {
  return { novel_id: novelId, metadata: JSON.stringify({ locations: [locationId] }) };
}
