import { describe, expect, it } from "vitest";
import { findLexiconMatches, lexiconPatterns } from "./lexiconMatch";

/** The marked pieces of the text, in order of position. */
function marked(text: string, words: string[]): string[] {
  return findLexiconMatches(text, lexiconPatterns(words))
    .sort((a, b) => a.from - b.from)
    .map(({ from, to }) => text.slice(from, to));
}

describe("lexicon marks", () => {
  it.each([
    { name: "ASCII word in any letter case", text: "Falken, falken y FALKEN.", words: ["Falken"], marks: ["Falken", "falken", "FALKEN"] },
    { name: "not inside a longer word", text: "Falkenia y xFalken", words: ["Falken"], marks: [] },
    { name: "digits and underscore are word characters", text: "Falken2 Falken_ Falken", words: ["Falken"], marks: ["Falken"] },
    { name: "accented ending before a space is not marked", text: "Arañ vive", words: ["Arañ"], marks: [] },
    { name: "accented ending at the end of the run is not marked", text: "vive Arañ", words: ["Arañ"], marks: [] },
    { name: "accented ending before an ASCII letter is marked", text: "Arañx", words: ["Arañ"], marks: ["Arañ"] },
    { name: "accented start needs an ASCII character before it", text: "Éowyn y xÉowyn", words: ["Éowyn"], marks: ["Éowyn"] },
    { name: "a phrase needs its single space", text: "el Gran  Salon, el Gran\u00a0Salon", words: ["Gran Salon"], marks: [] },
    { name: "a two-word phrase", text: "el gran salon y el Gran Salon", words: ["Gran Salon"], marks: ["gran salon", "Gran Salon"] },
    { name: "special characters are literal", text: "a.b axb (c+) c+", words: ["a.b", "(c+)"], marks: ["a.b"] },
    { name: "a question mark is literal", text: "qué? que", words: ["que?"], marks: [] },
    { name: "overlapping words are each marked", text: "Gran Salon", words: ["Gran", "Gran Salon"], marks: ["Gran", "Gran Salon"] },
    { name: "an empty lexicon marks nothing", text: "Falken", words: [], marks: [] },
    { name: "an empty word marks nothing", text: "Falken", words: [""], marks: [] },
  ])("$name", ({ text, words, marks }) => {
    expect(marked(text, words)).toEqual(marks);
  });

  it("gives positions within the run", () => {
    expect(findLexiconMatches("ab Falken", lexiconPatterns(["falken"]))).toEqual([{ from: 3, to: 9 }]);
  });
});
