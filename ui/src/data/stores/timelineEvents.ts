// Historical events of the chronology: an encyclopedia kind, on the shared kind operations.
import { TIMELINE_EVENTS } from "../kinds";
import type { EncyclopediaEntry } from "../records";
import { kindStore } from "./encyclopedia";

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

export const getTimelineEvents = store.getForNovel;
export const getTimelineEventsOfBooks = store.getForBooks;
export const saveTimelineEvent = store.save;
export const updateTimelineEvent = store.update;
export const deleteTimelineEvent = store.remove;
export const getAllTimelineEvents = store.getAll;
