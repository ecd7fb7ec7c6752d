// PDF documents: the whole novel and a single chapter, drawn line by line with the standard fonts.
import { jsPDF } from "jspdf";
import { coverAsDataUrl, type ReadBytes } from "./cover";
import { deliverFile } from "./deliver";
import { fileNameFromTitle, pagedFileName } from "./fileName";
import { chapterParagraphs } from "./paragraphs";
import { pdfSafeText } from "./pdfText";
import {
  chaptersInOrder,
  createPacer,
  DEFAULT_PAGE_LAYOUT,
  hasCover,
  type ChapterRow,
  type ExportProgress,
  type ExportRequest,
  type PageFormatId,
  type PageLayoutOptions,
} from "./request";

/** Lengths in millimetres from the page's top-left corner; sizes in points. */
export interface NovelPdfLayout {
  width: number;
  height: number;
  margin: number;
  titleSize: number;
  chapterTitleSize: number;
  bodySize: number;
  lineAdvance: number;
  paragraphGap: number;
}

export const NOVEL_PDF_LAYOUTS: Record<PageFormatId, NovelPdfLayout> = {
  letter: { width: 215.9, height: 279.4, margin: 20, titleSize: 36, chapterTitleSize: 24, bodySize: 12, lineAdvance: 6.5, paragraphGap: 4 },
  novel: { width: 152.4, height: 228.6, margin: 25, titleSize: 28, chapterTitleSize: 20, bodySize: 11, lineAdvance: 5.5, paragraphGap: 3 },
};

/** With page breaks off, the space between the end of one chapter and the next chapter's title. */
export const CHAPTER_GAP = 15;
const COVER_TOP = 60;
const COVER_MAX_SHARE = 0.6;
const TITLE_LINE_FACTOR = 1.15;
const PAGE_NUMBER_SIZE = 9;

type CoverFormat = "PNG" | "JPEG" | "WEBP" | "GIF";

/** Collects the text that goes into a document, so one warning tells that some characters were replaced. */
class TextGuard {
  private replaced = false;
  fit(text: string): string {
    const safe = pdfSafeText(text);
    this.replaced ||= safe.replaced;
    return safe.text;
  }
  report(): void {
    if (this.replaced) console.warn("PDF export: characters outside the standard fonts were replaced");
  }
}

function newDocument(width: number, height: number, title: string): jsPDF {
  const doc = new jsPDF({ unit: "mm", format: [width, height], orientation: "portrait", compress: true });
  doc.setProperties({ title, creator: "Inkwarden" });
  doc.setLineHeightFactor(TITLE_LINE_FACTOR);
  return doc;
}

function coverFormat(dataUrl: string): CoverFormat {
  const type = /^data:image\/([a-z0-9.+-]+)/i.exec(dataUrl)?.[1]?.toLowerCase();
  if (type === "png") return "PNG";
  if (type === "webp") return "WEBP";
  if (type === "gif") return "GIF";
  return "JPEG";
}

function drawCover(doc: jsPDF, layout: NovelPdfLayout, dataUrl: string): void {
  const format = coverFormat(dataUrl);
  const { width: w, height: h } = doc.getImageProperties(dataUrl);
  if (!(w > 0 && h > 0)) throw new Error("cover picture has no size");
  const textWidth = layout.width - 2 * layout.margin;
  const ratio = w / h;
  let drawnWidth = textWidth;
  let drawnHeight = textWidth / ratio;
  const maxHeight = COVER_MAX_SHARE * layout.height;
  if (drawnHeight > maxHeight) {
    drawnHeight = maxHeight;
    drawnWidth = maxHeight * ratio;
  }
  doc.addImage(dataUrl, format, (layout.width - drawnWidth) / 2, COVER_TOP, drawnWidth, drawnHeight);
}

export interface NovelPdfInput {
  request: ExportRequest;
  pageFormat: PageFormatId;
  layoutOptions?: PageLayoutOptions;
  /** The loaded cover, or null when none was wanted or it could not be loaded. */
  coverDataUrl: string | null;
  onProgress?: ExportProgress;
}

export async function buildNovelPdf(input: NovelPdfInput): Promise<Uint8Array> {
  const { request, pageFormat, coverDataUrl } = input;
  const { pageBreak, pageNumbers } = input.layoutOptions ?? DEFAULT_PAGE_LAYOUT;
  const layout = NOVEL_PDF_LAYOUTS[pageFormat];
  const { width: W, height: H, margin: M } = layout;
  const C = W - 2 * M;
  const guard = new TextGuard();
  const doc = newDocument(W, H, request.novel.title);

  // Title page.
  const coverAsked = request.novel.includeCover && hasCover(request.novel);
  if (coverAsked && coverDataUrl !== null) drawCover(doc, layout, coverDataUrl);
  doc.setFont("helvetica", "bold");
  doc.setFontSize(layout.titleSize);
  const titleLines = doc.splitTextToSize(guard.fit(request.novel.title), C) as string[];
  doc.text(titleLines, W / 2, coverAsked ? 40 : H / 3 - 20, { align: "center" });

  const chapters = chaptersInOrder(request.chapters);
  const pace = createPacer(chapters.length, input.onProgress);
  let y = 0;
  for (const [index, chapter] of chapters.entries()) {
    // Heading positions relative to the title's baseline: the rule 7 below, the text 20 below.
    let titleY = y + CHAPTER_GAP;
    const startsPage = index === 0 || pageBreak || titleY + 20 + 10 > H - M;
    if (startsPage) {
      doc.addPage([W, H], "portrait");
      titleY = 35;
    }
    doc.setFont("helvetica", "bold");
    doc.setFontSize(layout.chapterTitleSize);
    doc.setTextColor(0, 0, 0);
    doc.text(guard.fit(chapter.title), M, titleY);
    doc.setDrawColor(230, 230, 230);
    doc.setLineWidth(0.2);
    doc.line(M, titleY + 7, W - M, titleY + 7);

    doc.setFont("times", "normal");
    doc.setFontSize(layout.bodySize);
    y = titleY + 20;
    for (const paragraph of chapterParagraphs(chapter.content)) {
      for (const line of doc.splitTextToSize(guard.fit(paragraph), C) as string[]) {
        if (y + 10 > H - M) {
          doc.addPage([W, H], "portrait");
          y = M;
        }
        doc.text(line, M, y);
        y += layout.lineAdvance;
      }
      y += layout.paragraphGap;
    }
    await pace(index + 1);
  }

  if (pageNumbers) {
    doc.setFont("times", "normal");
    doc.setFontSize(PAGE_NUMBER_SIZE);
    doc.setTextColor(0, 0, 0);
    for (let page = 2; page <= doc.getNumberOfPages(); page++) {
      doc.setPage(page);
      doc.text(String(page), W / 2, H - 10, { align: "center" });
    }
  }
  guard.report();
  return new Uint8Array(doc.output("arraybuffer"));
}

/** The whole novel as PDF; any failure is raised to the caller. */
export async function exportNovelAsPDF(
  request: ExportRequest,
  pageFormat: PageFormatId,
  layoutOptions: PageLayoutOptions = DEFAULT_PAGE_LAYOUT,
  onProgress?: ExportProgress,
  read?: ReadBytes,
): Promise<boolean> {
  const { novel } = request;
  const coverDataUrl =
    novel.includeCover && hasCover(novel) ? await coverAsDataUrl(novel.image ?? "", read) : null;
  const bytes = await buildNovelPdf({ request, pageFormat, layoutOptions, coverDataUrl, onProgress });
  await deliverFile(pagedFileName(novel.title, pageFormat, "pdf"), "application/pdf", bytes);
  return true;
}

const A4 = { width: 210, height: 297 };

export function buildChapterPdf(novelTitle: string, chapter: ChapterRow): Uint8Array {
  const { width: W, height: H } = A4;
  const C = W - 40;
  const guard = new TextGuard();
  const doc = newDocument(W, H, chapter.title);

  doc.setFont("helvetica", "bold");
  doc.setFontSize(22);
  doc.text(guard.fit(chapter.title), 20, 30);

  doc.setFont("helvetica", "normal");
  doc.setFontSize(10);
  doc.setTextColor(150, 150, 150);
  doc.text(guard.fit(`${novelTitle} - Capítulo ${chapter.order_index ?? ""}`), 20, 40);
  doc.text(`Palabras: ${chapter.word_count ?? 0}`, 20, 45);

  doc.setDrawColor(0, 0, 0);
  doc.line(20, 50, W - 20, 50);

  doc.setFont("times", "normal");
  doc.setFontSize(12);
  doc.setTextColor(0, 0, 0);
  let y = 65;
  for (const paragraph of chapterParagraphs(chapter.content)) {
    for (const line of doc.splitTextToSize(guard.fit(paragraph), C) as string[]) {
      if (y > H - 20) {
        doc.addPage([W, H], "portrait");
        y = 20;
      }
      doc.text(line, 20, y);
      y += 6.5;
    }
    y += 4;
  }
  guard.report();
  return new Uint8Array(doc.output("arraybuffer"));
}

/** One chapter as PDF, from the chapter list; a failure is raised to the caller. */
export async function exportChapterAsPDF(novelTitle: string, chapter: ChapterRow): Promise<void> {
  const bytes = buildChapterPdf(novelTitle, chapter);
  await deliverFile(`${fileNameFromTitle(chapter.title)}.pdf`, "application/pdf", bytes);
}
