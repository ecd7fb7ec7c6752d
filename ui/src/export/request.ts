// What the export dialog (or the chapter list) hands to a writer.

export type ExportFormat = "pdf" | "docx" | "epub" | "txt" | "md";

export type PageFormatId = "letter" | "novel";

/** The novel row as the writers read it. */
export interface ExportNovel {
  id: number;
  title: string;
  description?: string | null;
  /** Stored picture value of the cover: a file path, a data URL or a web address. */
  image?: string | null;
  created_at?: string | null;
  /** The dialog's cover option, already off when the novel has no cover. */
  includeCover: boolean;
}

export interface ExportChapter {
  title: string;
  /** The chapter's HTML as stored by the editor. */
  content?: string | null;
  order_index?: number | null;
}

/** A chapter row as the chapter list hands it to the single-chapter writers. */
export interface ChapterRow extends ExportChapter {
  word_count?: number | null;
}

export interface ExportRequest {
  novel: ExportNovel;
  chapters: readonly ExportChapter[];
}

/** Page toggles of the dialog; they act on the PDF and Word documents. */
export interface PageLayoutOptions {
  pageBreak: boolean;
  pageNumbers: boolean;
}

export const DEFAULT_PAGE_LAYOUT: PageLayoutOptions = { pageBreak: true, pageNumbers: true };

/** Reports how far a long export has come (chapters written out of all). */
export type ExportProgress = (done: number, total: number) => void;

export function hasCover(novel: Pick<ExportNovel, "image">): boolean {
  return typeof novel.image === "string" && novel.image.trim() !== "";
}

/** Ascending order_index; equal or missing indexes keep the order they were handed over in. */
export function chaptersInOrder<T extends ExportChapter>(chapters: readonly T[]): T[] {
  const key = (c: T): number => (typeof c.order_index === "number" ? c.order_index : Number.POSITIVE_INFINITY);
  return chapters
    .map((chapter, position) => ({ chapter, position }))
    .sort((a, b) => {
      const ka = key(a.chapter);
      const kb = key(b.chapter);
      if (ka === kb) return a.position - b.position;
      return ka < kb ? -1 : 1;
    })
    .map((entry) => entry.chapter);
}

/**
 * Paces a long export: reports progress and, when the page has not painted for a while, gives it
 * a turn of the event loop so the window never freezes.
 */
export function createPacer(total: number, onProgress?: ExportProgress): (done: number) => Promise<void> {
  let lastYield = Date.now();
  return async (done) => {
    onProgress?.(done, total);
    if (Date.now() - lastYield < 30) return;
    await new Promise((resolve) => setTimeout(resolve, 0));
    lastYield = Date.now();
  };
}
