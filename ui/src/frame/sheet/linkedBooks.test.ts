import { describe, expect, it } from "vitest";
import { bookState, madeOriginal, toggledBook } from "./linkedBooks";

describe("linked books", () => {
  const books = { home: 1, secondary: [2, "3"] };

  it.each([
    [1, "home"],
    ["1", "home"],
    [3, "linked"],
    [4, "unlinked"],
  ] as const)("book %s is %s", (id, state) => {
    expect(bookState(books, id)).toBe(state);
  });

  it("ticks and unticks further books and never unticks the home book", () => {
    expect(toggledBook(books, 4).secondary).toEqual([2, "3", 4]);
    expect(toggledBook(books, 3).secondary).toEqual([2]);
    expect(toggledBook(books, 1)).toBe(books);
  });

  it.each([
    ["the home book A joins the end, B leaves the list", { home: "A", secondary: ["B", "C"] }, "B", { home: "B", secondary: ["C", "A"] }],
    ["without a home book nothing joins", { home: null, secondary: [5] }, 5, { home: 5, secondary: [] }],
    ["a book not yet linked becomes the home", { home: 1, secondary: [] }, 7, { home: 7, secondary: [1] }],
  ] as const)("Hacer Original: %s", (_case, start, id, expected) => {
    expect(madeOriginal({ home: start.home, secondary: [...start.secondary] }, id)).toEqual(expected);
  });
});
