import { describe, expect, it } from "vitest";
import { shortDate, storedTimeMs } from "./storedTime";

describe("stored time stamps", () => {
  it.each([
    ["database text is UTC", "2025-01-31 18:05:09", Date.UTC(2025, 0, 31, 18, 5, 9)],
    ["fallback ISO text", "2025-01-31T18:05:09.123Z", Date.UTC(2025, 0, 31, 18, 5, 9, 123)],
    ["ISO without zone is UTC too", "2025-01-31T23:59:59", Date.UTC(2025, 0, 31, 23, 59, 59)],
    ["empty", "", null],
    ["missing", undefined, null],
    ["garbage", "pronto", null],
  ])("%s", (_, stamp, expected) => {
    expect(storedTimeMs(stamp)).toBe(expected);
  });
});

describe("short dates", () => {
  it.each([
    ["day first, in Spanish, from database text", "2025-03-07 12:00:00", "7/3/2025"],
    ["from fallback text", "2025-12-24T12:00:00.000Z", "24/12/2025"],
    ["nothing for an unreadable stamp", "pronto", ""],
  ])("%s", (_, stamp, expected) => {
    expect(shortDate(stamp)).toBe(expected);
  });
});
