import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import { keepChapterRescue, readChapterRescue, textDigest } from "@/data/stores/chapterRescue";
import { takeRescue, weighRescue, type RescueVerdict } from "./rescue";

const rescue = { html: "<p>uno dos tres</p>", bases: [textDigest("<p>uno</p>"), textDigest("<p>uno dos</p>")] };

describe("weighing a rescue copy against the stored chapter", () => {
  it.each<[string, string, RescueVerdict]>([
    ["the text it was typed against", "<p>uno</p>", "apply"],
    ["another text it may have been typed against", "<p>uno dos</p>", "apply"],
    ["the rescued text itself", "<p>uno dos tres</p>", "written"],
    ["a text written since by someone else", "<p>otra cosa</p>", "superseded"],
    ["an empty chapter", "", "superseded"],
  ])("the row holding %s: %s", (_case, stored, verdict) => {
    expect(weighRescue(rescue, stored)).toBe(verdict);
  });
});

describe("taking up a rescue copy when the chapter opens", () => {
  beforeEach(() => {
    fallbackStorage().clear();
    keepChapterRescue({ novelId: 1, chapterId: 2, html: rescue.html, wordCount: 3, countedWords: 2, baseTexts: ["<p>uno dos</p>"] });
  });
  afterEach(() => vi.restoreAllMocks());

  it("gives a copy to apply and leaves it in its slot until its text is written", () => {
    expect(takeRescue(1, 2, "<p>uno dos</p>")).toMatchObject({ html: rescue.html, wordCount: 3, countedWords: 2 });
    expect(readChapterRescue(1, 2)).not.toBeNull();
  });

  it.each([
    ["already written", rescue.html],
    ["superseded", "<p>otra cosa</p>"],
    ["of a chapter that is gone", null],
  ])("clears a copy %s", (_case, stored) => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    expect(takeRescue(1, 2, stored)).toBeNull();
    expect(readChapterRescue(1, 2)).toBeNull();
  });

  it("gives nothing when there is no copy", () => {
    expect(takeRescue(1, 3, "<p>uno</p>")).toBeNull();
  });
});
