// The chronology's data: the events of the linked books in creation order, the scene characters of their
// chapters, the consistency issues of every load, and saving and deleting.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { Draft } from "@/data/records";
import { getChapterCastsOfBooks, type ChapterCast } from "@/data/stores/chapters";
import { getTimelineEventsInCreationOrder, timelineEventStore, type TimelineEvent } from "@/data/stores/timelineEvents";
import { useModals } from "@/frame/modals/ModalProvider";
import { storeTimelineEvent, type CategoryProps } from "../../shared";
import { deleteEventMessage, TEXTS } from "./chronologyRules";
import { consistencyIssues, type ConsistencyIssue } from "./consistencyRules";
import { logFailure } from "@/frame/failures";

export interface Chronology {
  /** In load (creation) order; null until the first load has finished. */
  events: TimelineEvent[] | null;
  issues: ConsistencyIssue[];
  /** Stores what the dialog handed over; true when it was stored (the toast is shown either way). */
  save: (event: Draft<TimelineEvent>) => Promise<boolean>;
  askDelete: (event: TimelineEvent) => void;
}

export function useChronology(category: CategoryProps): Chronology {
  const { showToast, openConfirmation } = useModals();
  const [events, setEvents] = useState<TimelineEvent[] | null>(null);
  const [chapters, setChapters] = useState<ChapterCast[]>([]);
  const books = useRef(category.activeNovelIds);
  books.current = category.activeNovelIds;
  const booksKey = category.activeNovelIds.join(",");
  const latest = useRef(0);

  // A failed load is only logged and keeps what was shown; a slower earlier load never wins.
  const reload = useCallback(async () => {
    const request = ++latest.current;
    const ids = books.current;
    const [loadedEvents, loadedChapters] = await Promise.allSettled([getTimelineEventsInCreationOrder(ids), getChapterCastsOfBooks(ids)]);
    if (request !== latest.current) return;
    if (loadedEvents.status === "fulfilled") setEvents(loadedEvents.value);
    else console.error("Failed to load timeline", loadedEvents.reason);
    if (loadedChapters.status === "fulfilled") setChapters(loadedChapters.value);
    else console.error("Failed to load chapter scenes", loadedChapters.reason);
  }, []);

  useEffect(() => {
    void reload();
  }, [reload, booksKey]);

  const { lists, allNovels, novelId } = category;
  const issues = useMemo(
    () => (events === null ? [] : consistencyIssues(events, lists.characters, chapters, allNovels)),
    [events, chapters, lists.characters, allNovels],
  );

  const save = useCallback(
    async (event: Draft<TimelineEvent>) => {
      try {
        await storeTimelineEvent(event, novelId);
      } catch (error) {
        console.error("Error saving event", error);
        showToast(TEXTS.saveFailed, "error");
        return false;
      }
      showToast(TEXTS.saved, "success");
      void reload();
      return true;
    },
    [novelId, showToast, reload],
  );

  const askDelete = useCallback(
    (event: TimelineEvent) =>
      openConfirmation({
        title: TEXTS.deleteTitle,
        message: deleteEventMessage(event.title),
        type: "danger",
        confirmText: "Eliminar",
        onConfirm: () => {
          // The event's own home book: the fallback store keeps it in that book's list.
          timelineEventStore.remove(event.novel_id ?? novelId, event.id).then(
            () => {
              void reload();
              showToast(TEXTS.deleted, "success");
            },
            logFailure("Error deleting event"),
          );
        },
      }),
    [novelId, openConfirmation, showToast, reload],
  );

  return { events, issues, save, askDelete };
}
