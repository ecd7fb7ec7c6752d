// The savers of the chapters opened during this page load. A saver outlives its editor, so a pending
// save still runs after the editor closes; a chapter opened again first waits for it. When the page
// itself goes away, every saver sends what it has not written yet, and that text is also kept as the
// chapter's rescue copy, since a request may not outlive the page (keepalive bodies are limited to
// 64 KiB, and a closing window cuts requests off). Before the host closes its window, it asks the page
// to finish every save through the hook installed here.
import { clearChapterRescue, keepChapterRescue } from "@/data/stores/chapterRescue";
import { keepCallsAlive } from "@/host/services";
import type { ChapterSaver } from "./chapterSaver";

interface Registered {
  novelId: number;
  chapterId: number;
  saver: ChapterSaver;
}

const savers = new Map<string, Registered>();
/** The chapters whose rescue slot may hold a copy, with the text of the copy this page kept (if any). */
const rescued = new Map<string, string | null>();
let listening = false;

declare global {
  interface Window {
    /** Called by the host before it closes the window: resolves when every save has finished. */
    __inkwardenBeforeClose?: () => Promise<void>;
  }
}

const keyOf = (novelId: unknown, chapterId: unknown) => `${String(novelId)}/${String(chapterId)}`;

/** Lets an earlier editor of the chapter finish its saves, so the chapter is read as last written. */
export async function settleChapter(novelId: unknown, chapterId: unknown): Promise<void> {
  await savers.get(keyOf(novelId, chapterId))?.saver.settle();
}

/** `withRescue`: the chapter opened with its rescue copy applied; the copy goes once that text is written. */
export function registerSaver(novelId: number, chapterId: number, saver: ChapterSaver, withRescue = false): void {
  const key = keyOf(novelId, chapterId);
  savers.set(key, { novelId, chapterId, saver });
  if (withRescue) rescued.set(key, null);
  listenForLeaving();
}

/** A save of the chapter finished: once the row holds the newest text, its rescue copy is not needed. */
export function chapterWritten(novelId: number, chapterId: number): void {
  const key = keyOf(novelId, chapterId);
  if (!rescued.has(key) || savers.get(key)?.saver.holdsUnwrittenText !== false) return;
  clearChapterRescue(novelId, chapterId);
  rescued.delete(key);
}

/** Waits until every saver has written what it holds (tests end with this, so no save outlives them). */
export async function settleAllSavers(): Promise<void> {
  await Promise.all([...savers.values()].map(({ saver }) => saver.settle()));
}

/** Keeps a rescue copy of every text not known to be written yet. */
function keepRescueCopies(): void {
  for (const [key, { novelId, chapterId, saver }] of savers) {
    const unwritten = saver.unwritten();
    if (unwritten === null || rescued.get(key) === unwritten.text.html) continue;
    const { text, countedWords, storedTexts } = unwritten;
    const kept = keepChapterRescue({
      novelId,
      chapterId,
      html: text.html,
      wordCount: text.wordCount,
      countedWords,
      baseTexts: storedTexts,
    });
    if (kept) rescued.set(key, text.html);
  }
}

/** Sends every unwritten text now and keeps rescue copies; calls made from here on are kept alive past the page's end. */
export function saveAllNow(): void {
  keepCallsAlive(true);
  for (const { saver } of savers.values()) saver.saveNow();
  keepRescueCopies();
}

/** The host is about to close the window: write everything, keeping rescue copies until it is written. */
async function finishBeforeClose(): Promise<void> {
  const finished = settleAllSavers();
  keepRescueCopies();
  await finished;
}

function listenForLeaving(): void {
  if (listening || typeof window === "undefined") return;
  listening = true;
  window.__inkwardenBeforeClose = finishBeforeClose;
  window.addEventListener("beforeunload", saveAllNow);
  window.addEventListener("pagehide", saveAllNow);
  // A hidden page may be discarded without any further event.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") saveAllNow();
    else keepCallsAlive(false);
  });
  window.addEventListener("pageshow", () => keepCallsAlive(false));
}
