import { describe, expect, it } from "vitest";
import { secondaryAfterLink, strictSecondaryNovels } from "./bookLinks";

describe("secondaryAfterLink", () => {
  it.each([
    { what: "linking appends the book", list: [2], home: 1, linked: true, after: [2, 5] },
    { what: "linking keeps a list that already holds it (as text)", list: ["5", 2], home: 1, linked: true, after: ["5", 2] },
    { what: "linking the home book adds nothing", list: [2], home: 5, linked: true, after: [2] },
    { what: "linking to an empty list", list: [], home: null, linked: true, after: [5] },
    { what: "unlinking removes every mention", list: [5, 2, "5"], home: 1, linked: false, after: [2] },
    { what: "unlinking a book the record does not hold", list: [2], home: 5, linked: false, after: [2] },
  ])("$what", ({ list, home, linked, after }) => {
    expect(secondaryAfterLink(list, home, 5, linked)).toEqual(after);
  });
});

describe("strictSecondaryNovels", () => {
  it.each([
    [null, []],
    ["", []],
    ["[3, 4]", [3, 4]],
    [[7], [7]],
  ])("reads %j", (value, list) => {
    expect(strictSecondaryNovels(value)).toEqual(list);
  });

  it.each(["[3,", '{"a":1}', "7", 42])("refuses %j", (value) => {
    expect(() => strictSecondaryNovels(value)).toThrow();
  });
});
