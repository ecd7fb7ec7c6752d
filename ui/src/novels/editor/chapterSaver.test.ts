import { setFlagsFromString } from "node:v8";
import { runInNewContext } from "node:vm";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setClock } from "@/data/clock";
import { fallbackStorage } from "@/data/fallback/storage";
import { checkGoalReached, setDailyGoal, trackWritingActivity } from "@/data/stores/writingStats";
import { ChapterSaver, type ChapterText, type SaveTarget } from "./chapterSaver";

/** A save target whose calls are recorded and whose answers the test releases by hand when asked to. */
function recordingTarget(options: { holdWrites?: boolean; holdTracking?: boolean } = {}) {
  const log: string[] = [];
  const held: Array<() => void> = [];
  const hold = (on: boolean | undefined) =>
    on ? new Promise<void>((release) => held.push(release)) : Promise.resolve();
  const target: SaveTarget = {
    writeText: vi.fn(async (text: ChapterText) => {
      log.push(`write ${text.html} (${text.wordCount})`);
      await hold(options.holdWrites);
      log.push(`written ${text.html}`);
    }),
    trackWritingActivity: vi.fn(async (words: number) => {
      log.push(`track ${words}`);
      await hold(options.holdTracking);
    }),
    checkGoalReached: vi.fn(async () => ({ reached: false, streak: 0 })),
  };
  return { target, log, release: () => held.splice(0).forEach((go) => go()) };
}

function saverFor(target: SaveTarget, savedWordCount = 0) {
  const events = { saved: vi.fn(), goalReached: vi.fn(), failed: vi.fn() };
  return { saver: new ChapterSaver({ savedWordCount, storedHtml: "stored", target, events }), events };
}

const text = (html: string, wordCount: number) => () => ({ html, wordCount });

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  setClock(null);
});

describe("saving after a pause", () => {
  it("saves nothing while typing goes on, then once, 1000 ms after the last change, with the whole increase", async () => {
    const { target, log } = recordingTarget();
    const { saver, events } = saverFor(target, 10);
    for (let words = 11; words <= 15; words += 1) {
      saver.changed(text(`v${words}`, words));
      await vi.advanceTimersByTimeAsync(900);
    }
    expect(log).toEqual([]);
    await vi.advanceTimersByTimeAsync(100);
    await saver.idle();
    expect(log).toEqual(["track 5", "write v15 (15)", "written v15"]);
    expect(events.saved).toHaveBeenCalledWith({ html: "v15", wordCount: 15 });
  });

  it("records nothing when as many words went as came, and counts from the last save after that", async () => {
    const { target, log } = recordingTarget();
    const { saver } = saverFor(target, 100);
    saver.changed(text("minus 50", 50));
    saver.changed(text("plus 30", 80));
    await vi.advanceTimersByTimeAsync(1000);
    await saver.idle();
    saver.changed(text("plus 10", 90));
    await vi.advanceTimersByTimeAsync(1000);
    await saver.idle();
    expect(log.filter((line) => line.startsWith("track"))).toEqual(["track 10"]);
  });

  it("runs saves one at a time and records each increase once", async () => {
    const { target, log, release } = recordingTarget({ holdWrites: true });
    const { saver } = saverFor(target, 0);
    saver.changed(text("a", 3));
    await vi.advanceTimersByTimeAsync(1000);
    saver.changed(text("b", 5));
    saver.changed(text("c", 8));
    await vi.advanceTimersByTimeAsync(5000);
    expect(log).toEqual(["track 3", "write a (3)"]);
    release();
    await vi.advanceTimersByTimeAsync(0);
    release();
    await saver.idle();
    expect(log).toEqual(["track 3", "write a (3)", "written a", "track 5", "write c (8)", "written c"]);
  });

  it("still writes the text when recording the words fails, and reports the failure", async () => {
    const { target, log } = recordingTarget();
    vi.mocked(target.trackWritingActivity).mockRejectedValueOnce(new Error("stats down"));
    const { saver, events } = saverFor(target, 0);
    saver.changed(text("a", 4));
    await vi.advanceTimersByTimeAsync(1000);
    await saver.idle();
    expect(log).toEqual(["write a (4)", "written a"]);
    expect(events.failed).toHaveBeenCalledWith(new Error("stats down"));
    // The words were not recorded, so the next save records them.
    saver.changed(text("b", 5));
    await vi.advanceTimersByTimeAsync(1000);
    await saver.idle();
    expect(vi.mocked(target.trackWritingActivity).mock.calls.at(-1)).toEqual([5]);
  });

  it("keeps a closed editor's pending save on time, with the text it showed", async () => {
    const { target, log } = recordingTarget();
    const { saver } = saverFor(target, 0);
    let live = { html: "before", wordCount: 1 };
    saver.changed(() => live);
    saver.detach();
    live = { html: "gone", wordCount: 9 };
    await vi.advanceTimersByTimeAsync(999);
    expect(log).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    await saver.idle();
    expect(log).toEqual(["track 1", "write before (1)", "written before"]);
  });
});

describe("what the saver keeps", () => {
  // The reader of a change holds the editor (its document and view); a saver lives as long as the page.
  it.each([
    ["a save on time", async (_saver: ChapterSaver) => vi.advanceTimersByTimeAsync(1000)],
    ["a save at page exit", async (saver: ChapterSaver) => saver.saveNow()],
  ])("lets go of the reader once %s took its text", async (_name, save) => {
    setFlagsFromString("--expose-gc");
    const collect = runInNewContext("gc") as () => void;
    const { target } = recordingTarget();
    const { saver } = saverFor(target);
    let editor: { words: number[] } | null = { words: new Array(1000).fill(1) };
    const held = new WeakRef(editor);
    saver.changed(((shown) => () => ({ html: "v1", wordCount: shown.words.length }))(editor));
    editor = null;
    await save(saver);
    await saver.idle();
    saver.detach();
    vi.useRealTimers();
    await new Promise((next) => setTimeout(next, 0));
    collect();
    expect(held.deref()).toBeUndefined();
  });
});

describe("the page going away", () => {
  it("sends the pending text at once, and the timer then has nothing left to save", async () => {
    const { target, log } = recordingTarget();
    const { saver } = saverFor(target, 2);
    saver.changed(text("last words", 7));
    saver.saveNow();
    expect(log).toEqual(["write last words (7)", "track 5"]);
    await vi.advanceTimersByTimeAsync(2000);
    await saver.idle();
    expect(vi.mocked(target.writeText)).toHaveBeenCalledTimes(1);
  });

  it("does not wait for a save under way, whose older text is then never written over the newer one", async () => {
    const { target, log, release } = recordingTarget({ holdTracking: true });
    const { saver } = saverFor(target, 0);
    saver.changed(text("old", 4));
    await vi.advanceTimersByTimeAsync(1000);
    saver.changed(text("new", 6));
    saver.saveNow();
    release();
    await saver.idle();
    expect(log).toEqual(["track 4", "write new (6)", "track 2", "written new"]);
  });

  it("sends the text of a save that is still recording its words", async () => {
    const { target, log, release } = recordingTarget({ holdTracking: true });
    const { saver } = saverFor(target, 0);
    saver.changed(text("only", 4));
    await vi.advanceTimersByTimeAsync(1000);
    saver.saveNow();
    expect(log).toEqual(["track 4", "write only (4)"]);
    release();
    await saver.idle();
    expect(vi.mocked(target.writeText)).toHaveBeenCalledTimes(1);
  });

  it("has nothing to send when everything is written", async () => {
    const { target } = recordingTarget();
    const { saver } = saverFor(target, 0);
    saver.changed(text("a", 1));
    await vi.advanceTimersByTimeAsync(1000);
    await saver.idle();
    saver.saveNow();
    expect(vi.mocked(target.writeText)).toHaveBeenCalledTimes(1);
  });
});

describe("what is not written yet", () => {
  it("is the pending change, then the text of the save under way, and nothing once it is written", async () => {
    const { target, release } = recordingTarget({ holdWrites: true });
    const { saver } = saverFor(target, 2);
    expect(saver.unwritten()).toBeNull();
    saver.changed(text("a", 5));
    expect(saver.unwritten()).toEqual({ text: { html: "a", wordCount: 5 }, countedWords: 2, storedTexts: ["stored"] });
    await vi.advanceTimersByTimeAsync(1000);
    // Written or not, the row may hold either text now; the increase is on its way.
    expect(saver.unwritten()).toEqual({ text: { html: "a", wordCount: 5 }, countedWords: 5, storedTexts: ["stored", "a"] });
    release();
    await saver.idle();
    expect(saver.holdsUnwrittenText).toBe(false);
    expect(saver.unwritten()).toBeNull();
    saver.changed(text("b", 6));
    expect(saver.unwritten()?.storedTexts).toEqual(["a"]);
  });

  it("counts every text of overlapping writes as possibly stored, until they have all finished", async () => {
    const { target, release } = recordingTarget({ holdWrites: true });
    const { saver } = saverFor(target, 0);
    saver.changed(text("old", 1));
    await vi.advanceTimersByTimeAsync(1000);
    saver.changed(text("new", 2));
    saver.saveNow();
    expect(saver.unwritten()).toEqual({ text: { html: "new", wordCount: 2 }, countedWords: 2, storedTexts: ["stored", "old", "new"] });
    release();
    await saver.idle();
    expect(saver.unwritten()).toBeNull();
    // Either write may have landed last.
    saver.changed(text("next", 3));
    expect(saver.unwritten()?.storedTexts).toEqual(["old", "new"]);
  });

  it("stays unwritten when its write fails, the row still holding what it held", async () => {
    const { target } = recordingTarget();
    vi.mocked(target.writeText).mockRejectedValueOnce(new Error("store down"));
    const { saver, events } = saverFor(target, 0);
    saver.changed(text("lost?", 1));
    await vi.advanceTimersByTimeAsync(1000);
    await saver.idle();
    expect(events.failed).toHaveBeenCalledWith(new Error("store down"));
    expect(saver.unwritten()).toEqual({ text: { html: "lost?", wordCount: 1 }, countedWords: 1, storedTexts: ["stored"] });
  });
});

describe("the daily goal", () => {
  beforeEach(() => fallbackStorage().clear());

  it("is announced once per day, on the save that first reaches it, with the streak", async () => {
    setClock(() => new Date("2025-03-10T12:00:00Z"));
    await setDailyGoal(50);
    const target: SaveTarget = { writeText: async () => undefined, trackWritingActivity, checkGoalReached };
    const { saver, events } = saverFor(target, 0);
    const saveWith = async (wordCount: number) => {
      saver.changed(text(`${wordCount}`, wordCount));
      await vi.advanceTimersByTimeAsync(1000);
      await saver.idle();
    };
    await saveWith(30);
    expect(events.goalReached).not.toHaveBeenCalled();
    await saveWith(60);
    await saveWith(90);
    expect(events.goalReached.mock.calls).toEqual([[1]]);
    setClock(() => new Date("2025-03-11T09:00:00Z"));
    await saveWith(160);
    expect(events.goalReached.mock.calls).toEqual([[1], [2]]);
  });
});
