// Word documents (DOCX): the whole novel and a single chapter, as plain paragraphs with heading styles.
import {
  AlignmentType,
  Document,
  Footer,
  HeadingLevel,
  ImageRun,
  LineRuleType,
  Packer,
  PageNumber,
  PageOrientation,
  Paragraph,
  TextRun,
  type ISectionOptions,
} from "docx";
import { loadCoverPicture, portableCover, type CoverPicture, type ReadBytes } from "./cover";
import { deliverFile } from "./deliver";
import { fileNameFromTitle, pagedFileName } from "./fileName";
import { getSettings } from "../data/stores/settings";
import { chapterParagraphs } from "./paragraphs";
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

export const DOCX_MEDIA_TYPE = "application/vnd.openxmlformats-officedocument.wordprocessingml.document";

/** Centimetres to twentieths of a point. */
export const cmToTwip = (cm: number): number => Math.round((cm / 2.54) * 1440);

export interface WordPage {
  widthCm: number;
  heightCm: number;
  marginCm: number;
  /** Spacing after a body paragraph, twentieths of a point. */
  bodyAfter: number;
  /** Body line spacing, 240ths of a line. */
  bodyLine: number;
}

export const WORD_PAGES: Record<PageFormatId, WordPage> = {
  letter: { widthCm: 21.59, heightCm: 27.94, marginCm: 2.54, bodyAfter: 200, bodyLine: 360 },
  novel: { widthCm: 15.24, heightCm: 22.86, marginCm: 2.54, bodyAfter: 120, bodyLine: 320 },
};

const A4_PAGE: WordPage = { widthCm: 21.0, heightCm: 29.7, marginCm: 2.54, bodyAfter: 200, bodyLine: 360 };
// A4 in twentieths of a point as Word writes it (29.7 cm is 16837.8).
const A4_TWIPS = { width: 11906, height: 16838 };

const HEADING_COLOUR = "2E74B5";
const COVER_SIZE = { width: 380, height: 540 };

/** The profile's name when none can be read: the default profile's. */
export const ANONYMOUS_AUTHOR = "Escritor Anónimo";

/** The writer's name from the profile, for the document's author fields. */
async function profileAuthor(): Promise<string> {
  try {
    const name = (await getSettings())?.name?.trim();
    return name ? name : ANONYMOUS_AUTHOR;
  } catch {
    return ANONYMOUS_AUTHOR;
  }
}

function newWordDocument(title: string, author: string, sections: ISectionOptions[]): Document {
  return new Document({
    // Without lastModifiedBy the library writes "Un-named".
    creator: author,
    lastModifiedBy: author,
    title,
    styles: {
      default: {
        // A manuscript's usual body type; the headings keep it and set only size and colour.
        document: { run: { font: "Times New Roman", size: 24 } },
        heading1: { run: { size: 32, color: HEADING_COLOUR } },
        heading2: { run: { size: 26, color: HEADING_COLOUR } },
      },
    },
    sections,
  });
}

function pageProperties(page: WordPage, size = { width: cmToTwip(page.widthCm), height: cmToTwip(page.heightCm) }) {
  const margin = cmToTwip(page.marginCm);
  return {
    size: { ...size, orientation: PageOrientation.PORTRAIT },
    margin: { top: margin, right: margin, bottom: margin, left: margin },
  };
}

const pageNumberFooter = (): Footer =>
  new Footer({
    children: [new Paragraph({ alignment: AlignmentType.CENTER, children: [new TextRun({ children: [PageNumber.CURRENT] })] })],
  });

function coverParagraph(cover: CoverPicture): Paragraph {
  const type = cover.kind === "png" ? "png" : cover.kind === "gif" ? "gif" : "jpg";
  return new Paragraph({
    alignment: AlignmentType.CENTER,
    spacing: { before: 400, after: 800 },
    children: [new ImageRun({ type, data: cover.bytes, transformation: COVER_SIZE })],
  });
}

const bodyParagraph = (text: string, page: WordPage): Paragraph =>
  new Paragraph({
    // Each line break inside the paragraph is a <w:br/> before the next line.
    children: text.split("\n").map((line, index) => (index === 0 ? new TextRun(line) : new TextRun({ text: line, break: 1 }))),
    spacing: { after: page.bodyAfter, line: page.bodyLine, lineRule: LineRuleType.AUTO },
  });

export interface NovelWordInput {
  request: ExportRequest;
  pageFormat: PageFormatId;
  layoutOptions?: PageLayoutOptions;
  /** The loaded cover in a format Word embeds, or null. */
  cover: CoverPicture | null;
  author?: string;
  onProgress?: ExportProgress;
}

export async function buildNovelWord(input: NovelWordInput): Promise<Uint8Array> {
  const { request, pageFormat, cover } = input;
  const { pageBreak, pageNumbers } = input.layoutOptions ?? DEFAULT_PAGE_LAYOUT;
  const page = WORD_PAGES[pageFormat];
  const children: Paragraph[] = [];
  if (cover !== null) children.push(coverParagraph(cover));
  children.push(
    new Paragraph({
      heading: HeadingLevel.HEADING_1,
      alignment: AlignmentType.CENTER,
      spacing: { before: 2400, after: 1200 },
      children: [new TextRun(request.novel.title)],
    }),
  );
  const chapters = chaptersInOrder(request.chapters);
  const pace = createPacer(chapters.length, input.onProgress);
  for (const [index, chapter] of chapters.entries()) {
    // With page breaks each chapter opens a page; without, an empty line-break paragraph separates them.
    if (!pageBreak) children.push(new Paragraph({ children: [new TextRun({ text: "", break: 1 })] }));
    children.push(
      new Paragraph({
        heading: HeadingLevel.HEADING_2,
        alignment: AlignmentType.LEFT,
        spacing: { before: 400, after: 400 },
        pageBreakBefore: pageBreak,
        children: [new TextRun(chapter.title)],
      }),
    );
    for (const text of chapterParagraphs(chapter.content)) children.push(bodyParagraph(text, page));
    await pace(index + 1);
  }
  const section: ISectionOptions = {
    // The title page never carries a number: it gets its own, empty, first-page footer.
    properties: { page: pageProperties(page), titlePage: pageNumbers },
    ...(pageNumbers ? { footers: { default: pageNumberFooter(), first: new Footer({ children: [] }) } } : {}),
    children,
  };
  return new Uint8Array(await Packer.toArrayBuffer(newWordDocument(request.novel.title, input.author ?? ANONYMOUS_AUTHOR, [section])));
}

/** The cover for Word, or null (logged) when it cannot be read or embedded. */
async function wordCover(value: string, read?: ReadBytes): Promise<CoverPicture | null> {
  try {
    return await portableCover(await loadCoverPicture(value, read));
  } catch (error) {
    console.error("Scale image error:", error);
    return null;
  }
}

/** The whole novel as DOCX; a failure is logged and gives false. */
export async function exportNovelAsWord(
  request: ExportRequest,
  pageFormat: PageFormatId,
  layoutOptions: PageLayoutOptions = DEFAULT_PAGE_LAYOUT,
  onProgress?: ExportProgress,
  read?: ReadBytes,
): Promise<boolean> {
  try {
    const { novel } = request;
    const cover = novel.includeCover && hasCover(novel) ? await wordCover(novel.image ?? "", read) : null;
    const bytes = await buildNovelWord({ request, pageFormat, layoutOptions, cover, author: await profileAuthor(), onProgress });
    await deliverFile(pagedFileName(novel.title, pageFormat, "docx"), DOCX_MEDIA_TYPE, bytes);
    return true;
  } catch (error) {
    console.error("Full Word Export Error:", error);
    return false;
  }
}

export async function buildChapterWord(novelTitle: string, chapter: ChapterRow, author = ANONYMOUS_AUTHOR): Promise<Uint8Array> {
  const children: Paragraph[] = [
    new Paragraph({
      heading: HeadingLevel.HEADING_1,
      alignment: AlignmentType.CENTER,
      spacing: { after: 200 },
      children: [new TextRun(chapter.title)],
    }),
    new Paragraph({
      alignment: AlignmentType.CENTER,
      spacing: { after: 400 },
      children: [new TextRun({ text: `${novelTitle} - Capítulo ${chapter.order_index ?? ""}`, bold: true, color: "666666" })],
    }),
    ...chapterParagraphs(chapter.content).map((text) => bodyParagraph(text, A4_PAGE)),
  ];
  const section: ISectionOptions = { properties: { page: pageProperties(A4_PAGE, A4_TWIPS) }, children };
  return new Uint8Array(await Packer.toArrayBuffer(newWordDocument(chapter.title, author, [section])));
}

/** One chapter as DOCX, from the chapter list. A failure is logged and raised, so the caller can tell the writer. */
export async function exportChapterAsWord(novelTitle: string, chapter: ChapterRow): Promise<void> {
  try {
    const bytes = await buildChapterWord(novelTitle, chapter, await profileAuthor());
    await deliverFile(`${fileNameFromTitle(chapter.title)}.docx`, DOCX_MEDIA_TYPE, bytes);
  } catch (error) {
    console.error("Word Export Error:", error);
    throw error;
  }
}
