// Where the novel's lexicon words stand in a run of text: each word literally, in any letter case,
// between two word boundaries. A boundary lies between an ASCII letter, digit or underscore and anything
// else (or the edge of the run) — exactly `\b` of a regular expression without the `u` flag.

export interface TextRange {
  from: number;
  to: number;
}

const SPECIAL = /[.*+?^${}()|[\]\\/-]/g;

export function escapeForPattern(word: string): string {
  return word.replace(SPECIAL, "\\$&");
}

/** One pattern per non-empty word; the list is built once per lexicon, not per keystroke. */
export function lexiconPatterns(words: readonly string[]): RegExp[] {
  return words.filter((word) => word !== "").map((word) => new RegExp(`\\b${escapeForPattern(word)}\\b`, "gi"));
}

/** Every match of every pattern in the text, from the match's start over the length of the matched word. */
export function findLexiconMatches(text: string, patterns: readonly RegExp[]): TextRange[] {
  const found: TextRange[] = [];
  for (const pattern of patterns) {
    pattern.lastIndex = 0;
    for (let match = pattern.exec(text); match !== null; match = pattern.exec(text)) {
      found.push({ from: match.index, to: match.index + match[0].length });
    }
  }
  return found;
}
