import { describe, expect, it } from "vitest";
import { intoRows, rowWindow } from "./windowing";

describe("row window", () => {
  const list = { rowCount: 100, rowHeight: 100, viewHeight: 800, overscan: 2 };

  it.each([
    ["list below the fold is drawn from its first rows", 1000, { start: 0, end: 3 }],
    ["list at the top of the view", 0, { start: 0, end: 11 }],
    ["scrolled into the middle", -5050, { start: 48, end: 61 }],
    ["scrolled to the end", -9300, { start: 91, end: 100 }],
    ["scrolled far past the end still draws the last row", -50_000, { start: 99, end: 100 }],
  ])("%s", (_, listTop, expected) => {
    const window = rowWindow({ ...list, listTop });
    expect(window).toMatchObject(expected);
    expect(window.spaceBefore + (window.end - window.start) * 100 + window.spaceAfter).toBe(100 * 100);
  });

  it("draws nothing for an empty list and survives a row height of 0 before measuring", () => {
    expect(rowWindow({ ...list, rowCount: 0, listTop: 0 })).toEqual({ start: 0, end: 0, spaceBefore: 0, spaceAfter: 0 });
    expect(rowWindow({ ...list, rowHeight: 0, listTop: 0 }).end).toBeLessThanOrEqual(100);
  });
});

describe("rows of a grid", () => {
  it.each([
    [7, 3, [3, 3, 1]],
    [4, 4, [4]],
    [0, 2, []],
    [2, 0, [1, 1]],
  ])("%i items in %i columns", (count, columns, sizes) => {
    const items = Array.from({ length: count }, (_, i) => i);
    const rows = intoRows(items, columns);
    expect(rows.map((row) => row.length)).toEqual(sizes);
    expect(rows.flat()).toEqual(items);
  });
});
