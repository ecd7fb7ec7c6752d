// The one shape every format is read into, and what the preview turns it into.
import type { Node as DocNode, Schema } from "@tiptap/pm/model";

/** The formats a manuscript may come in. */
export type ImportFormat = "docx" | "odt" | "md" | "txt" | "html" | "epub";

/** What the reader left out or turned into plain text, counted for the preview's notes. */
export interface Simplified {
  tables: number;
  footnotes: number;
  comments: number;
  changes: number;
  fields: number;
  pictures: number;
  /** Lists nested deeper than the chapter keeps. */
  deepLists: number;
  /** Anything else that was only kept as text (forms, frames, unknown elements with text). */
  other: number;
}

export const NOTHING_SIMPLIFIED: Simplified = {
  tables: 0,
  footnotes: 0,
  comments: 0,
  changes: 0,
  fields: 0,
  pictures: 0,
  deepLists: 0,
  other: 0,
};

/**
 * A format reader's result: the document's own title and description when it names them, and its text
 * as HTML, one section per part the format cuts it into (an EPUB's spine documents; one for the
 * others), each cut into top-level blocks so the page can convert it a few at a time.
 */
export interface SourceDocument {
  format: ImportFormat;
  title: string | null;
  description: string | null;
  sections: SourceSection[];
  simplified: Simplified;
}

export interface SourceSection {
  /** The name the table of contents gives it, when there is one. */
  title: string | null;
  /** Top-level blocks of simplified HTML, in order. */
  blocks: string[];
}

export type BlockKind = "heading" | "paragraph" | "rule" | "other";

/** One top-level block of the chapter editor's own document, as read from the manuscript. */
export interface DocBlock {
  kind: BlockKind;
  /** Heading level 1–6; 0 for any other block. */
  level: number;
  /** The block's plain text. */
  text: string;
  /** The block as the chapter editor writes it. */
  html: string;
  /** The block's words by the editor's count. */
  words: number;
  /** The source section it came from. */
  section: number;
}

/** A manuscript read and converted: what the split rules cut into chapters. */
export interface ImportedDocument {
  format: ImportFormat;
  fileName: string;
  title: string | null;
  description: string | null;
  blocks: DocBlock[];
  sections: Array<{ title: string | null }>;
  simplified: Simplified;
}

/**
 * The chapter editor's content format, handed in by the caller so this subsystem depends on no other:
 * its schema, how the editor reads HTML, how it writes a document and how it counts words.
 */
export interface ChapterFormat {
  schema: Schema;
  read(html: string): DocNode;
  write(doc: DocNode): string;
  countWords(doc: DocNode): number;
}
