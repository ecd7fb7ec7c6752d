// Where a manuscript is cut into chapters: its headings, lines such as "Capítulo 3" or "Prólogo", a
// separator the writer names, or an EPUB's own documents. Plain functions over the converted blocks.
import type { DocBlock, ImportedDocument } from "./model";

export type SplitRule =
  /** One chapter per source section (an EPUB's spine documents, a Manuskript project's texts). */
  | { kind: "sections" }
  /** At every heading of this level or above. */
  | { kind: "headings"; level: number }
  /** At lines such as "Capítulo 3", "CAPÍTULO III", "Capítulo tres: La huida", "Prólogo", "Parte I". */
  | { kind: "lines" }
  /** At every block that is only this mark ("***", "#"). */
  | { kind: "separator"; mark: string }
  /** The whole text as one chapter. */
  | { kind: "none" };

/** A chapter to be made: its title and its blocks, `start` up to (not including) `end`. */
export interface PlannedChapter {
  title: string;
  start: number;
  end: number;
}

export const PREAMBLE_TITLE = "Preliminares";
export const SINGLE_CHAPTER_TITLE = "Capítulo 1";

// ---------------------------------------------------------------------------------------------------
// Chapter lines

const UNITS = ["uno", "una", "un", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"];
const NUMBER_WORDS = new Set([
  ...UNITS,
  "diez", "once", "doce", "trece", "catorce", "quince", "dieciséis", "dieciseis", "diecisiete", "dieciocho",
  "diecinueve", "veinte", "veintiuno", "veintiuna", "veintidós", "veintidos", "veintitrés", "veintitres",
  "veinticuatro", "veinticinco", "veintiséis", "veintiseis", "veintisiete", "veintiocho", "veintinueve",
  "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa", "cien", "ciento",
  "primero", "primera", "segundo", "segunda", "tercero", "tercera", "cuarto", "cuarta", "quinto", "quinta",
  "sexto", "sexta", "séptimo", "séptima", "septimo", "septima", "octavo", "octava", "noveno", "novena",
  "décimo", "décima", "decimo", "decima", "último", "última", "ultimo", "ultima", "final",
]);
const TENS = new Set(["treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"]);

const NUMBERED = /^(cap[ií]tulo|cap\.|parte|libro)\s+(.+)$/iu;
const STANDALONE =
  /^(pr[oó]logo|ep[ií]logo|interludio|introducci[oó]n|pr[eé]facio|pre[aá]mbulo|nota del autor|agradecimientos)(?:\s*[:.\-–—]\s*(.*))?$/iu;
/** Inkwarden's own plain-text export heads chapters with "--- TITLE ---". */
const DASHED = /^-{3}\s+(.+?)\s+-{3}$/u;
const LONGEST_LINE = 120;

const NUMBER = /^(\d+|[IVXLCDM]+(?!\p{L})|\p{L}+)(?:\s+y\s+(\p{L}+))?/u;

/** How much of `text` is the number of a chapter line ("3", "III", "tres", "treinta y dos", "primero"), or 0. */
function numberLength(text: string): number {
  const found = NUMBER.exec(text);
  if (found === null) return 0;
  const [whole, first = "", unit] = found;
  if (/^\d+$/u.test(first) || /^[IVXLCDM]+$/u.test(first)) return first.length;
  const word = first.toLowerCase();
  if (!NUMBER_WORDS.has(word)) return 0;
  return TENS.has(word) && unit !== undefined && UNITS.includes(unit.toLowerCase()) ? whole.length : first.length;
}

export type ChapterLineKind = "chapter" | "part";

/** Whether a line heads a chapter (or a part of the book), and which. */
export function chapterLineKind(text: string): ChapterLineKind | null {
  const line = text.trim().replace(/\s+/gu, " ");
  if (line === "" || line.length > LONGEST_LINE) return null;
  if (DASHED.test(line)) return "chapter";
  if (STANDALONE.test(line)) return "chapter";
  const numbered = NUMBERED.exec(line);
  if (numbered === null) return null;
  const after = numbered[2] ?? "";
  const length = numberLength(after);
  if (length === 0) return null;
  const rest = after.slice(length).trim();
  // After the number only a separator and a title may follow: "Capítulo tres fue largo" is prose.
  if (rest !== "" && !/^[:.\-–—]/u.test(rest)) return null;
  const keyword = (numbered[1] ?? "").toLowerCase();
  return keyword === "parte" || keyword === "libro" ? "part" : "chapter";
}

/** The title a chapter line gives: the line itself, or the name between the dashes of "--- NAME ---". */
function lineTitle(text: string): string {
  const line = text.trim().replace(/\s+/gu, " ");
  return DASHED.exec(line)?.[1] ?? line;
}

// ---------------------------------------------------------------------------------------------------
// Separators

const RULE_MARKS = new Set(["***", "*", "**", "---", "___", "⁂", "hr"]);
const squeeze = (text: string) => text.replace(/\s+/gu, "");

function isSeparator(block: DocBlock, mark: string): boolean {
  const wanted = squeeze(mark);
  if (wanted === "") return false;
  if (block.kind === "rule") return RULE_MARKS.has(wanted);
  if (block.kind === "heading" && squeeze(block.text) === "") return /^#+$/u.test(wanted);
  return (block.kind === "paragraph" || block.kind === "heading") && squeeze(block.text) === wanted;
}

// ---------------------------------------------------------------------------------------------------
// The book's title

const hasText = (block: DocBlock) => block.text.trim() !== "";

/**
 * The block that is the book's title, or -1: the one heading of the highest level present, when no
 * words stand before it (a Markdown file with one "#" and sixty "##" has its title and sixty chapters).
 */
export function titleBlockIndex(blocks: readonly DocBlock[]): number {
  let top = 7;
  for (const block of blocks) if (block.kind === "heading" && hasText(block)) top = Math.min(top, block.level);
  if (top === 7) return -1;
  const atTop = blocks.flatMap((block, index) => (block.kind === "heading" && block.level === top && hasText(block) ? [index] : []));
  if (atTop.length !== 1) return -1;
  const index = atTop[0] ?? -1;
  const wordsBefore = blocks.slice(0, index).some((block) => block.words > 0);
  return wordsBefore ? -1 : index;
}

/** The heading levels that could head chapters (the title's own level left out), highest first. */
export function chapterHeadingLevels(blocks: readonly DocBlock[]): number[] {
  const title = titleBlockIndex(blocks);
  const levels = new Set<number>();
  blocks.forEach((block, index) => {
    if (index !== title && block.kind === "heading" && hasText(block)) levels.add(block.level);
  });
  return [...levels].sort((a, b) => a - b);
}

// ---------------------------------------------------------------------------------------------------
// The rules

function sectionsWithWords(doc: Pick<ImportedDocument, "blocks">): number {
  const sections = new Set<number>();
  for (const block of doc.blocks) if (block.words > 0) sections.add(block.section);
  return sections.size;
}

/** The rules the preview offers for this document, the suggested one first. */
export function availableRules(doc: Pick<ImportedDocument, "blocks" | "sections">): SplitRule[] {
  const rules: SplitRule[] = [];
  if (doc.sections.length > 1 && sectionsWithWords(doc) > 1) rules.push({ kind: "sections" });
  for (const level of chapterHeadingLevels(doc.blocks)) rules.push({ kind: "headings", level });
  if (doc.blocks.some((block) => (block.kind === "paragraph" || block.kind === "heading") && chapterLineKind(block.text) !== null)) {
    rules.push({ kind: "lines" });
  }
  rules.push({ kind: "separator", mark: "***" }, { kind: "none" });
  return rules;
}

/** The rule the preview starts with: the document's own structure where it has one, else one chapter. */
export function suggestedRule(doc: Pick<ImportedDocument, "blocks" | "sections">): SplitRule {
  const structural = availableRules(doc).find((rule) => rule.kind !== "separator");
  return structural ?? { kind: "none" };
}

export function sameRule(a: SplitRule, b: SplitRule): boolean {
  if (a.kind !== b.kind) return false;
  if (a.kind === "headings" && b.kind === "headings") return a.level === b.level;
  if (a.kind === "separator" && b.kind === "separator") return squeeze(a.mark) === squeeze(b.mark);
  return true;
}

/** Where a chapter starts: the block it starts at, whether that block is only its title, and the title. */
interface Break {
  at: number;
  /** The block is the chapter's title (or a separator) and not part of its text. */
  consumed: boolean;
  title: string | null;
  /** A part's title ("Parte I", a heading above the chapters' level): joined to the next chapter's title when it has no text of its own. */
  part: boolean;
  /** The book's title page: no chapter is made of it. */
  skip?: boolean;
}

function breaksOf(doc: Pick<ImportedDocument, "blocks" | "sections" | "title">, rule: SplitRule, titleIndex: number): Break[] {
  const { blocks } = doc;
  const breaks: Break[] = [];
  blocks.forEach((block, index) => {
    if (index === titleIndex) return;
    switch (rule.kind) {
      case "sections": {
        const startsSection = index === 0 || blocks[index - 1]?.section !== block.section;
        if (!startsSection) return;
        const sectionTitle = doc.sections[block.section]?.title?.trim() || null;
        const headed = block.kind === "heading" && hasText(block);
        const title = sectionTitle ?? (headed ? block.text.trim() : null);
        // A document of headings alone is a title page (the book's own title) or a part's page.
        const own = blocks.filter((other) => other.section === block.section);
        const onlyHeadings = own.every((other) => other.kind === "heading" || other.words === 0);
        const bookTitle = doc.title !== null && own.some((other) => other.kind === "heading" && squeeze(other.text) === squeeze(doc.title ?? ""));
        if (onlyHeadings && bookTitle) {
          breaks.push({ at: index, consumed: false, title: null, part: false, skip: true });
          return;
        }
        const part = onlyHeadings && own.some((other) => other.words > 0);
        const partTitle = part ? own.find((other) => other.kind === "heading" && hasText(other))?.text.trim() ?? title : title;
        breaks.push({ at: index, consumed: headed && (sectionTitle === null || squeeze(block.text) === squeeze(sectionTitle)), title: partTitle, part });
        return;
      }
      case "headings":
        if (block.kind === "heading" && hasText(block) && block.level <= rule.level) {
          breaks.push({ at: index, consumed: true, title: block.text.trim(), part: block.level < rule.level });
        }
        return;
      case "lines": {
        if (block.kind !== "paragraph" && block.kind !== "heading") return;
        const kind = chapterLineKind(block.text);
        if (kind !== null) breaks.push({ at: index, consumed: true, title: lineTitle(block.text), part: kind === "part" });
        return;
      }
      case "separator":
        if (isSeparator(block, rule.mark)) breaks.push({ at: index, consumed: true, title: null, part: false });
        return;
      case "none":
        return;
    }
  });
  return breaks;
}

const wordsIn = (blocks: readonly DocBlock[], start: number, end: number) => {
  let words = 0;
  for (let i = start; i < end; i += 1) words += blocks[i]?.words ?? 0;
  return words;
};

export interface SplitOptions {
  /** Take a lone paragraph before the first chapter as the novel's description (a new novel). */
  takeDescription: boolean;
}

export interface SplitResult {
  chapters: PlannedChapter[];
  /** The lone paragraph before the first chapter, when taken as the description. */
  description: string | null;
}

/** Cuts the document into chapters by the rule. */
export function splitDocument(doc: Pick<ImportedDocument, "blocks" | "sections" | "description" | "title">, rule: SplitRule, options: SplitOptions): SplitResult {
  const { blocks } = doc;
  const titleIndex = rule.kind === "sections" ? -1 : titleBlockIndex(blocks);
  const breaks = breaksOf(doc, rule, titleIndex);
  const chapters: PlannedChapter[] = [];
  let description: string | null = null;

  // The text before the first chapter.
  const firstBreak = breaks[0]?.at ?? blocks.length;
  const preambleStart = titleIndex === 0 ? 1 : 0;
  const preamble = blocks.slice(preambleStart, firstBreak).filter((block, offset) => preambleStart + offset !== titleIndex);
  if (wordsIn(preamble, 0, preamble.length) > 0) {
    const lone = preamble.filter(hasText);
    if (options.takeDescription && breaks.length > 0 && doc.description === null && lone.length === 1 && lone[0]?.kind === "paragraph") {
      description = lone[0].text.trim();
    } else {
      const title = breaks.length === 0 || rule.kind === "separator" ? SINGLE_CHAPTER_TITLE : PREAMBLE_TITLE;
      chapters.push({ title, start: preambleStart, end: firstBreak });
    }
  }

  let pendingParts: string[] = [];
  breaks.forEach((brk, i) => {
    if (brk.skip) return;
    const start = brk.consumed ? brk.at + 1 : brk.at;
    const end = breaks[i + 1]?.at ?? blocks.length;
    const words = wordsIn(blocks, start, end);
    // A book's document with no text at all (a cover picture) makes no chapter.
    if (rule.kind === "sections" && words === 0 && !brk.part) return;
    const title = brk.title ?? `Capítulo ${chapters.length + 1}`;
    if (brk.part && (rule.kind === "sections" || words === 0) && i + 1 < breaks.length) {
      pendingParts.push(title);
      return;
    }
    chapters.push({ title: [...pendingParts, title].join(" — "), start, end });
    pendingParts = [];
  });
  return { chapters, description };
}

// ---------------------------------------------------------------------------------------------------
// The writer's changes in the preview

/** Joins a chapter with the next one: the first title stays, the second's heading becomes part of the text. */
export function mergeWithNext(chapters: readonly PlannedChapter[], index: number): PlannedChapter[] {
  const first = chapters[index];
  const second = chapters[index + 1];
  if (first === undefined || second === undefined) return [...chapters];
  const merged = { title: first.title, start: first.start, end: second.end };
  return [...chapters.slice(0, index), merged, ...chapters.slice(index + 2)];
}

/**
 * Cuts a chapter in two before block `at` (strictly inside it). A heading there becomes the new
 * chapter's title; otherwise the new chapter is named after the first one, "(continuación)".
 */
export function splitAt(chapters: readonly PlannedChapter[], blocks: readonly DocBlock[], index: number, at: number): PlannedChapter[] {
  const chapter = chapters[index];
  if (chapter === undefined || at <= chapter.start || at >= chapter.end) return [...chapters];
  const block = blocks[at];
  const headed = block !== undefined && block.kind === "heading" && hasText(block);
  const second = headed
    ? { title: block.text.trim(), start: at + 1, end: chapter.end }
    : { title: `${chapter.title} (continuación)`, start: at, end: chapter.end };
  return [...chapters.slice(0, index), { ...chapter, end: at }, second, ...chapters.slice(index + 1)];
}

export function renamed(chapters: readonly PlannedChapter[], index: number, title: string): PlannedChapter[] {
  return chapters.map((chapter, i) => (i === index ? { ...chapter, title } : chapter));
}

/** A chapter's words by the editor's count: the sum of its blocks'. */
export function chapterWords(blocks: readonly DocBlock[], chapter: PlannedChapter): number {
  return wordsIn(blocks, chapter.start, chapter.end);
}

/** The chapter's first words, for the preview. */
export function firstWords(blocks: readonly DocBlock[], chapter: PlannedChapter, count = 14): string {
  const words: string[] = [];
  for (let i = chapter.start; i < chapter.end && words.length < count; i += 1) {
    for (const word of (blocks[i]?.text ?? "").split(" ")) {
      if (word !== "") words.push(word);
      if (words.length === count) break;
    }
  }
  return words.join(" ");
}

/** The chapter's text as the editor writes it. */
export function chapterContent(blocks: readonly DocBlock[], chapter: PlannedChapter): string {
  let html = "";
  for (let i = chapter.start; i < chapter.end; i += 1) html += blocks[i]?.html ?? "";
  return html;
}
