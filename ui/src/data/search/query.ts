// What the writer typed into the search field, read as data: words (each matches as a word prefix) and
// phrases in quotes. The same folding serves the index query, the fallback store and the editor, so
// "inigo" finds "Íñigo" everywhere. Nothing typed can become query syntax: every term reaches the
// engine quoted, made only of letters and digits.

export interface QueryTerm {
  /** Folded words; more than one only for a phrase. */
  words: readonly string[];
  /** A phrase in quotes matches its words in order, whole; a lone word matches as a prefix while typing. */
  phrase: boolean;
}

export interface SearchQuery {
  terms: readonly QueryTerm[];
}

const WORD = /[\p{L}\p{N}\p{M}]+/gu;
const MARKS = /\p{M}/gu;
// Straight and typographic double quotes open and close a phrase.
const QUOTES = /["“”„«»]/;

/** Lower case without accents or other marks: "Íñigo" → "inigo". */
export function foldText(text: string): string {
  return text.normalize("NFD").replace(MARKS, "").toLowerCase();
}

export interface Token {
  /** Where the word stands in the original text. */
  start: number;
  end: number;
  folded: string;
}

/** The words of a text (letters and digits, as the index's tokenizer splits them) with their places. */
export function tokenize(text: string): Token[] {
  const tokens: Token[] = [];
  for (const m of text.matchAll(WORD)) {
    const folded = foldText(m[0]);
    if (folded === "") continue;
    tokens.push({ start: m.index, end: m.index + m[0].length, folded });
  }
  return tokens;
}

const foldedWords = (text: string) => tokenize(text).map((t) => t.folded);

/**
 * The query the writer means. A quote opens a phrase that the next quote closes; a quote left open
 * while typing does not make a phrase, its words count one by one. Null when nothing searchable is left.
 */
export function parseQuery(input: string): SearchQuery | null {
  const parts = input.split(QUOTES);
  const closed = parts.length % 2 === 1; // an even count of quotes
  const terms: QueryTerm[] = [];
  parts.forEach((part, index) => {
    const inQuotes = index % 2 === 1 && (closed || index < parts.length - 1);
    const words = foldedWords(part);
    if (inQuotes && words.length > 0) terms.push({ words, phrase: true });
    else for (const word of words) terms.push({ words: [word], phrase: false });
  });
  return terms.length === 0 ? null : { terms };
}

// A one-letter prefix matches nearly every record and is by far the slowest to look up, so a word of one
// letter matches whole ("a", "y"); from the second letter on, a word is a prefix.
const isPrefix = (term: QueryTerm) => !term.phrase && (term.words[0]?.length ?? 0) > 1;

/** The full-text MATCH expression: every term quoted (words hold no quote), all terms required. */
export function toMatchExpression(query: SearchQuery): string {
  return query.terms.map((term) => `"${term.words.join(" ")}"${isPrefix(term) ? "*" : ""}`).join(" ");
}

export interface TextRange {
  start: number;
  end: number;
}

function termRanges(tokens: readonly Token[], term: QueryTerm): TextRange[] {
  const ranges: TextRange[] = [];
  const [first] = term.words;
  if (first === undefined) return ranges;
  for (let i = 0; i < tokens.length; i++) {
    if (!term.phrase) {
      const token = tokens[i]!;
      if (isPrefix(term) ? token.folded.startsWith(first) : token.folded === first) ranges.push({ start: token.start, end: token.end });
      continue;
    }
    if (i + term.words.length > tokens.length) break;
    if (term.words.every((word, k) => tokens[i + k]!.folded === word)) {
      ranges.push({ start: tokens[i]!.start, end: tokens[i + term.words.length - 1]!.end });
    }
  }
  return ranges;
}

/** Every place in the text where a term of the query matches, in text order. */
export function matchRanges(text: string, query: SearchQuery): TextRange[] {
  const tokens = tokenize(text);
  return query.terms.flatMap((term) => termRanges(tokens, term)).sort((a, b) => a.start - b.start || b.end - a.end);
}

/** Whether every term of the query matches somewhere in one of the texts. */
export function matchesAll(texts: readonly string[], query: SearchQuery): boolean {
  const tokenLists = texts.map(tokenize);
  return query.terms.every((term) => tokenLists.some((tokens) => termRanges(tokens, term).length > 0));
}
