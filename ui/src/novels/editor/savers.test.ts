// @vitest-environment jsdom
// The page going away and the window closing, with savers whose writes the test lets through by hand.
import { beforeEach, describe, expect, it } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import { readChapterRescue, textDigest } from "@/data/stores/chapterRescue";
import { ChapterSaver, type ChapterText } from "./chapterSaver";
import { chapterWritten, registerSaver } from "./savers";

const NOVEL = 3;
let nextChapter = 10;

/** A registered saver wired as the editor wires it; its writes wait until `release`, or fail with `fail`. */
function openSaver(stored = "<p>antes</p>") {
  const chapterId = (nextChapter += 1);
  const held: Array<{ go: () => void; fail: (error: Error) => void }> = [];
  const written: string[] = [];
  const saver = new ChapterSaver({
    savedWordCount: 1,
    storedHtml: stored,
    target: {
      writeText: (text: ChapterText) =>
        new Promise<void>((go, fail) => held.push({ go: () => (written.push(text.html), go()), fail })),
      trackWritingActivity: async () => undefined,
      checkGoalReached: async () => ({ reached: false, streak: 0 }),
    },
    events: { saved: () => chapterWritten(NOVEL, chapterId), goalReached: () => {}, failed: () => {} },
  });
  registerSaver(NOVEL, chapterId, saver);
  return {
    chapterId,
    saver,
    written,
    release: () => held.splice(0).forEach((write) => write.go()),
    fail: () => held.splice(0).forEach((write) => write.fail(new Error("store down"))),
    type: (html: string, wordCount: number) => saver.changed(() => ({ html, wordCount })),
  };
}

/** Lets every promise chain that can move on do so (the savers' timers are never reached here). */
const settled = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => fallbackStorage().clear());

describe("the page going away", () => {
  it("sends the pending text and keeps a rescue copy of it until that write has finished", async () => {
    const chapter = openSaver();
    chapter.type("<p>antes y después</p>", 3);
    window.dispatchEvent(new Event("pagehide"));
    expect(readChapterRescue(NOVEL, chapter.chapterId)).toMatchObject({
      html: "<p>antes y después</p>",
      wordCount: 3,
      countedWords: 3,
      bases: [textDigest("<p>antes</p>")],
    });
    chapter.release();
    await chapter.saver.idle();
    expect(chapter.written).toEqual(["<p>antes y después</p>"]);
    expect(readChapterRescue(NOVEL, chapter.chapterId)).toBeNull();
  });

  it("keeps the copy when the write fails, and keeps nothing for a chapter with nothing pending", async () => {
    const failing = openSaver();
    const idle = openSaver();
    failing.type("<p>se pierde</p>", 2);
    document.dispatchEvent(new Event("visibilitychange"));
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    failing.fail();
    await failing.saver.idle();
    expect(readChapterRescue(NOVEL, failing.chapterId)?.html).toBe("<p>se pierde</p>");
    expect(readChapterRescue(NOVEL, idle.chapterId)).toBeNull();
    Object.defineProperty(document, "visibilityState", { value: "visible", configurable: true });
  });
});

describe("the window closing", () => {
  it("answers the host's hook once every pending save is written, with rescue copies until then", async () => {
    const first = openSaver();
    const second = openSaver("<p>otro</p>");
    first.type("<p>uno</p>", 1);
    second.type("<p>otro más</p>", 2);
    let answered = false;
    const hook = window.__inkwardenBeforeClose;
    expect(hook).toBeTypeOf("function");
    void hook!().then(() => (answered = true));
    await settled();
    expect(answered).toBe(false);
    expect([first, second].map((chapter) => readChapterRescue(NOVEL, chapter.chapterId)?.html)).toEqual(["<p>uno</p>", "<p>otro más</p>"]);
    first.release();
    await settled();
    expect(answered).toBe(false);
    second.release();
    await settled();
    expect(answered).toBe(true);
    expect([...first.written, ...second.written]).toEqual(["<p>uno</p>", "<p>otro más</p>"]);
    expect([first, second].map((chapter) => readChapterRescue(NOVEL, chapter.chapterId))).toEqual([null, null]);
  });
});
