// The savers of the chapters opened during this page load. A saver outlives its editor, so a pending
// save still runs after the editor closes; a chapter opened again first waits for it; and when the page
// itself goes away, every saver sends what it has not written yet.
import { keepCallsAlive } from "@/host/services";
import type { ChapterSaver } from "./chapterSaver";

const savers = new Map<string, ChapterSaver>();
let listening = false;

const keyOf = (novelId: unknown, chapterId: unknown) => `${String(novelId)}/${String(chapterId)}`;

/** Lets an earlier editor of the chapter finish its saves, so the chapter is read as last written. */
export async function settleChapter(novelId: unknown, chapterId: unknown): Promise<void> {
  await savers.get(keyOf(novelId, chapterId))?.settle();
}

export function registerSaver(novelId: unknown, chapterId: unknown, saver: ChapterSaver): void {
  savers.set(keyOf(novelId, chapterId), saver);
  listenForLeaving();
}

/** Waits until every saver has written what it holds (tests end with this, so no save outlives them). */
export async function settleAllSavers(): Promise<void> {
  await Promise.all([...savers.values()].map((saver) => saver.settle()));
}

/** Sends every unwritten text now; calls made from here on are kept alive past the page's end. */
export function saveAllNow(): void {
  keepCallsAlive(true);
  for (const saver of savers.values()) saver.saveNow();
}

function listenForLeaving(): void {
  if (listening || typeof window === "undefined") return;
  listening = true;
  window.addEventListener("beforeunload", saveAllNow);
  window.addEventListener("pagehide", saveAllNow);
  // A hidden page may be discarded without any further event.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saveAllNow();
    else keepCallsAlive(false);
  });
  window.addEventListener("pageshow", () => keepCallsAlive(false));
}
