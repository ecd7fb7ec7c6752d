// Historical events of the chronology: an encyclopedia kind, on the shared kind operations.
import { fallbackKindStore } from "../fallback/encyclopedia";
import { belongsTo } from "../fallback/membership";
import { toRowId, type Id } from "../ids";
import { TIMELINE_EVENTS } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { membershipCondition } from "../sql";
import { kindStore } from "./encyclopedia";
import { onStore } from "./seam";

export interface TimelineEvent extends EncyclopediaEntry {
  title: string;
  event_date?: string | null;
  type?: string | null;
  description?: string | null;
  image?: string | null;
}

/** The shared kind operations, for screens that take a kind as data. */
export const timelineEventStore = kindStore<TimelineEvent>(TIMELINE_EVENTS);
const store = timelineEventStore;
const fallbackEvents = fallbackKindStore<TimelineEvent>(TIMELINE_EVENTS);

export const getTimelineEvents = store.getForNovel;
export const getTimelineEventsOfBooks = store.getForBooks;
export const saveTimelineEvent = store.save;
export const updateTimelineEvent = store.update;
export const deleteTimelineEvent = store.remove;
export const getAllTimelineEvents = store.getAll;

/**
 * The events that belong to any of the books, in the order they were created (the chronology's load
 * order: its consistency check walks them so). The fallback store gives them book by book, as stored.
 */
export async function getTimelineEventsInCreationOrder(novelIds: readonly Id[]): Promise<TimelineEvent[]> {
  const ids = novelIds.map(toRowId);
  if (ids.length === 0) return [];
  return onStore({
    db: (db) => db.select(`SELECT * FROM timeline_events WHERE ${membershipCondition(ids)} ORDER BY created_at, id`, ids) as Promise<TimelineEvent[]>,
    fallback: () => fallbackEvents.getAll().filter((event) => belongsTo(event, ids)),
  });
}
