import { describe, expect, it, vi } from "vitest";
import { safeParse } from "./safeParse";

describe("safeParse", () => {
  const list = [1, 2];
  const object = { a: 1 };

  it.each([
    ["undefined gives the fall-back", undefined, [], []],
    ["null gives the fall-back", null, {}, {}],
    ["an empty text gives the fall-back", "", [], []],
    ["a list is used unchanged", list, [], list],
    ["an object is used unchanged", object, {}, object],
    ["JSON text of a list is parsed", "[3,4]", [], [3, 4]],
    ["JSON text of an object is parsed", '{"b":"x"}', {}, { b: "x" }],
    ["a JSON number text is parsed", "42", 0, 42],
    ["a number is read as its JSON", 7, 0, 7],
  ])("%s", (_name, value, fallback, expected) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const result = safeParse<unknown>(value, fallback);
    expect(result).toEqual(expected);
    if (typeof value === "object" && value !== null) expect(result).toBe(value);
    expect(error).not.toHaveBeenCalled();
  });

  it.each(["{secret diary", "secret diary of the writer", "'secret' diary", '["secret" diary]'])(
    "logs the parser's error without the text and gives the fall-back for %j",
    (text) => {
      const error = vi.spyOn(console, "error").mockImplementation(() => {});
      const fallback: string[] = [];
      expect(safeParse(text, fallback)).toBe(fallback);
      expect(error).toHaveBeenCalledTimes(1);
      const [message, detail] = error.mock.calls[0] ?? [];
      expect(message).toBe("Error parsing JSON:");
      expect(detail).toBeInstanceOf(SyntaxError);
      const logged = error.mock.calls.flat().map((part) => (part instanceof Error ? `${part.message} ${part.stack}` : String(part)));
      expect(logged.join(" ")).not.toMatch(/secret|diary/);
    },
  );
});
