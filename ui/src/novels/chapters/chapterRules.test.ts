import { describe, expect, it } from "vitest";
import {
  asksForNewChapter,
  inListOrder,
  newChapterTitle,
  nextOrderIndex,
  statusBadge,
  toggledChapterStatus,
  withoutNewChapter,
} from "./chapterRules";

interface Row {
  id: number;
  order_index: number | null;
}

describe("chapter numbering", () => {
  it("numbers after a deletion leave a gap and the next chapter shares the last number", () => {
    let chapters: Row[] = [
      { id: 10, order_index: 1 },
      { id: 11, order_index: 2 },
      { id: 12, order_index: 3 },
    ];
    chapters = chapters.filter((c) => c.id !== 11);
    expect(inListOrder(chapters).map((c) => c.order_index)).toEqual([1, 3]);

    expect(newChapterTitle(chapters)).toBe("Capítulo 3");
    chapters = [...chapters, { id: 13, order_index: nextOrderIndex(chapters) }];
    expect(inListOrder(chapters).map((c) => [c.id, c.order_index])).toEqual([
      [10, 1],
      [12, 3],
      [13, 3],
    ]);
  });

  it.each([
    ["empty novel", 0, 1, "Capítulo 1"],
    ["three chapters", 3, 4, "Capítulo 4"],
    ["five chapters", 5, 6, "Capítulo 6"],
  ])("%s", (_, count, index, title) => {
    const chapters = Array.from({ length: count }, (_, i) => ({ id: i + 1, order_index: i + 1 }));
    expect(nextOrderIndex(chapters)).toBe(index);
    expect(newChapterTitle(chapters)).toBe(title);
  });

  it("orders by number, keeps the given order for equal numbers, puts missing numbers last", () => {
    const given: Row[] = [
      { id: 1, order_index: 2 },
      { id: 2, order_index: null },
      { id: 3, order_index: 1 },
      { id: 4, order_index: 2 },
      { id: 5, order_index: 1 },
    ];
    expect(inListOrder(given).map((c) => c.id)).toEqual([3, 5, 1, 4, 2]);
  });
});

describe("chapter status", () => {
  it.each([
    ["archived", "draft", "Borrador"],
    ["published", "archived", "Archivado"],
    ["draft", "archived", "Archivado"],
  ])("toggling %s gives %s", (status, next, badgeAfter) => {
    expect(toggledChapterStatus(status)).toBe(next);
    expect(statusBadge(next)).toBe(badgeAfter);
  });

  it("a published chapter archived and then unarchived is a draft", () => {
    expect(toggledChapterStatus(toggledChapterStatus("published"))).toBe("draft");
    expect(statusBadge("published")).toBeNull();
  });
});

describe("the newChapter request", () => {
  it.each([
    ["/novelas/editor?id=7&newChapter=true", true, "/novelas/editor?id=7"],
    ["/novelas/editor?newChapter=true&id=7", true, "/novelas/editor?id=7"],
    ["/novelas/editor?id=7&newChapter=false", false, "/novelas/editor?id=7"],
    ["/novelas/editor?id=7", false, "/novelas/editor?id=7"],
    ["/novelas/editor?id=7&newChapter=true#notas", true, "/novelas/editor?id=7#notas"],
  ])("%s", (href, asked, after) => {
    expect(asksForNewChapter(new URL(href, "http://x").search)).toBe(asked);
    expect(withoutNewChapter(href)).toBe(after);
  });
});
