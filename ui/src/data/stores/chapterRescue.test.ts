import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setClock } from "../clock";
import { fallbackStorage } from "../fallback/storage";
import { clearChapterRescue, keepChapterRescue, readChapterRescue, textDigest, type RescueText } from "./chapterRescue";

const copy = (chapterId: number, html: string): RescueText => ({
  novelId: 4,
  chapterId,
  html,
  wordCount: 3,
  countedWords: 2,
  baseTexts: ["<p>uno dos</p>", "<p>uno dos</p>", "", html],
});

beforeEach(() => {
  fallbackStorage().clear();
  setClock(() => new Date("2025-05-01T10:00:00.000Z"));
});
afterEach(() => {
  setClock(null);
  vi.restoreAllMocks();
});

describe("chapter rescue copies", () => {
  it("keeps one copy per chapter, the newest, with digests of the texts it was typed against", () => {
    expect(readChapterRescue(4, 7)).toBeNull();
    expect(keepChapterRescue(copy(7, "<p>uno</p>"))).toBe(true);
    expect(keepChapterRescue(copy(7, "<p>uno dos tres</p>"))).toBe(true);
    expect(keepChapterRescue(copy(8, "<p>otro</p>"))).toBe(true);
    expect(readChapterRescue(4, 7)).toEqual({
      novelId: 4,
      chapterId: 7,
      html: "<p>uno dos tres</p>",
      wordCount: 3,
      countedWords: 2,
      bases: [textDigest("<p>uno dos</p>"), textDigest("")],
      savedAt: "2025-05-01T10:00:00.000Z",
    });
    clearChapterRescue(4, 7);
    expect(readChapterRescue(4, 7)).toBeNull();
    expect(readChapterRescue(4, 8)?.html).toBe("<p>otro</p>");
  });

  it.each([
    ["not JSON", "{nope"],
    ["no text", JSON.stringify({ wordCount: 1, countedWords: 0, bases: [], savedAt: "x" })],
    ["bases not texts", JSON.stringify({ html: "", wordCount: 1, countedWords: 0, bases: [1], savedAt: "x" })],
  ])("reads a slot that is %s as no copy", (_case, stored) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    fallbackStorage().setItem("chapter_rescue_4_7", stored);
    expect(readChapterRescue(4, 7)).toBeNull();
  });

  it("reports a copy that storage refuses, without throwing", () => {
    vi.spyOn(fallbackStorage(), "setItem").mockImplementation(() => {
      throw new DOMException("full", "QuotaExceededError");
    });
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(keepChapterRescue(copy(7, "<p>uno</p>"))).toBe(false);
    expect(logged).toHaveBeenCalledWith("Could not keep a rescue copy of the chapter:", expect.any(DOMException));
  });

  it("tells texts apart by their digest", () => {
    const texts = ["", "<p>a</p>", "<p>b</p>", "<p>ab</p>", "<p>ba</p>", "x".repeat(70_000), `${"x".repeat(69_999)}y`];
    expect(new Set(texts.map(textDigest)).size).toBe(texts.length);
    expect(textDigest("<p>a</p>")).toBe(textDigest("<p>a</p>"));
  });
});
