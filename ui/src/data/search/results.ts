// A search result as the interface shows it: what it is, where it lives, and its title and snippet as
// pieces of text with the matched words marked.
import { tokenize, type TextRange } from "./query";
import type { SearchKind } from "./sources";

export interface Segment {
  text: string;
  hit: boolean;
}

export interface SearchHit {
  kind: SearchKind;
  id: number;
  novelId: number | null;
  novelTitle: string | null;
  title: Segment[];
  snippet: Segment[];
}

/** The index marks matches with these two characters, which no writer types. */
export const HIT_START = "\u0002";
export const HIT_END = "\u0003";

/** A text the index marked, as segments. */
export function splitMarked(text: string): Segment[] {
  const segments: Segment[] = [];
  const push = (piece: string, hit: boolean) => {
    if (piece !== "") segments.push({ text: piece, hit });
  };
  let rest = text;
  while (rest !== "") {
    const start = rest.indexOf(HIT_START);
    if (start < 0) break;
    const end = rest.indexOf(HIT_END, start);
    push(rest.slice(0, start), false);
    push(rest.slice(start + 1, end < 0 ? undefined : end), true);
    rest = end < 0 ? "" : rest.slice(end + 1);
  }
  push(rest.replaceAll(HIT_END, ""), false);
  return segments.map((s) => ({ ...s, text: s.text.replace(/\s+/g, " ") }));
}

/** The text with its matched ranges marked, whole. */
export function markRanges(text: string, ranges: readonly TextRange[]): Segment[] {
  const segments: Segment[] = [];
  let at = 0;
  for (const range of ranges) {
    if (range.start < at) continue; // overlaps the previous mark
    if (range.start > at) segments.push({ text: text.slice(at, range.start), hit: false });
    segments.push({ text: text.slice(range.start, range.end), hit: true });
    at = range.end;
  }
  if (at < text.length) segments.push({ text: text.slice(at), hit: false });
  return segments.map((s) => ({ ...s, text: s.text.replace(/\s+/g, " ") }));
}

const SNIPPET_WORDS = 16;
const WORDS_BEFORE = 5;

/** A short stretch of the text around its first match (its beginning when nothing matched), as the index's snippets. */
export function snippetOf(text: string, ranges: readonly TextRange[]): Segment[] {
  const tokens = tokenize(text);
  if (tokens.length <= SNIPPET_WORDS) return markRanges(text, ranges);
  const first = ranges[0];
  const firstWord = first === undefined ? 0 : Math.max(0, tokens.findIndex((t) => t.end > first.start));
  const from = Math.max(0, Math.min(firstWord - WORDS_BEFORE, tokens.length - SNIPPET_WORDS));
  const to = Math.min(tokens.length, from + SNIPPET_WORDS);
  const start = from === 0 ? 0 : tokens[from]!.start;
  const end = to === tokens.length ? text.length : tokens[to - 1]!.end;
  const inside = ranges.filter((r) => r.start >= start && r.end <= end);
  const segments = markRanges(text.slice(start, end), shift(inside, start));
  if (from > 0) segments.unshift({ text: "…", hit: false });
  if (to < tokens.length) segments.push({ text: "…", hit: false });
  return segments;
}

function shift(ranges: readonly TextRange[], by: number): TextRange[] {
  return ranges.map((r) => ({ start: r.start - by, end: r.end - by }));
}
