import { describe, expect, it } from "vitest";
import { afterCommit, afterTyping, tagsFromText, toggledTag, withoutLast, withoutTag } from "./tagRules";

describe("chip tag input", () => {
  it.each([
    ["no comma: nothing added, text kept", ["a"], "torre", ["a"], "torre"],
    ["two words with commas and a third without", [], "Joyas, Tatuaje, cicat", ["Joyas", "Tatuaje"], " cicat"],
    ["a word already present followed by a comma adds nothing", ["Joyas"], "Joyas,", ["Joyas"], ""],
    ["the same piece twice in one keystroke is added once", [], "x, x,", ["x"], ""],
    ["blank pieces are skipped", ["a"], " , ,b", ["a"], "b"],
  ])("typing: %s", (_case, tags, text, expectedTags, expectedText) => {
    expect(afterTyping(tags, text)).toEqual({ tags: expectedTags, text: expectedText });
  });

  it.each([
    ["adds the trimmed text", ["a"], "  b ", ["a", "b"]],
    ["ignores blank text", ["a"], "   ", ["a"]],
    ["ignores a tag already there", ["a"], "a", ["a"]],
  ])("Enter or leaving the field: %s and empties the field", (_case, tags, text, expected) => {
    expect(afterCommit(tags, text)).toEqual({ tags: expected, text: "" });
  });

  it("removes the last tag, every equal entry of a tag, and toggles a suggestion", () => {
    expect(withoutLast(["a", "b"])).toEqual(["a"]);
    expect(withoutLast([])).toEqual([]);
    expect(withoutTag(["a", "b", "a"], "a")).toEqual(["b"]);
    expect(toggledTag(["a"], "a")).toEqual([]);
    expect(toggledTag(["a"], "b")).toEqual(["a", "b"]);
  });

  it("reads tags kept as one text", () => {
    expect(tagsFromText(" magia, ,dragones , épica")).toEqual(["magia", "dragones", "épica"]);
    expect(tagsFromText(null)).toEqual([]);
  });
});
