// @vitest-environment jsdom
// A novel written out by Inkwarden's own exporters and read back: the same chapters, titles and text.
// The EPUB carries the chapters' HTML and so their marks; the Word and Markdown exports write plain
// paragraphs (headings, lists and quotes inside a chapter become paragraphs), which the import keeps.
// Inkwarden has no HTML export: a chapter document of its EPUB, opened as a page, stands for it.
import { strFromU8, unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { buildEpub } from "@/export/epub";
import { chapterParagraphs } from "@/export/paragraphs";
import type { ExportRequest } from "@/export/request";
import { novelAsMarkdown } from "@/export/text";
import { buildNovelWord } from "@/export/word";
import { chapterFormat } from "@/novels/shared/chapterFormat";
import { convertDocument } from "./convert";
import { readSource } from "./readers";
import { chapterContent, splitDocument, suggestedRule, type SplitRule } from "./splitRules";
import { documentTitle } from "./useImport";

const CHAPTERS = [
  {
    title: "Capítulo 1: El puerto",
    content:
      '<p>—¿Dónde está la llave? —preguntó <em>Elena</em>.</p><p>«No lo sé» dijo « él », <strong>muy</strong> <u>serio</u> y <s>cansado</s>.</p>' +
      '<h3 style="text-align: center;">La noche</h3><blockquote><p>Una carta.</p></blockquote><ul><li><p>pan</p></li><li><p>vino</p></li></ul><hr><p>Fin del día.</p>',
  },
  { title: "Capítulo 2", content: "<p>Otra mañana, 20&nbsp;leguas más allá.</p><p>Y&nbsp;después &amp; nada.</p>" },
  { title: "Epílogo", content: '<p style="text-align: center;">Fin</p>' },
];
const REQUEST: ExportRequest = {
  novel: { id: 7, title: "El puerto & la niebla", description: "Una novela breve.", includeCover: false, created_at: "2025-01-01 10:00:00" },
  chapters: CHAPTERS.map((chapter, i) => ({ ...chapter, order_index: i + 1 })),
};

async function imported(bytes: Uint8Array, name: string, rule?: SplitRule) {
  const doc = await convertDocument(await readSource(bytes, name), name, chapterFormat(), undefined, async () => undefined);
  const { chapters, description } = splitDocument(doc, rule ?? suggestedRule(doc), { takeDescription: true });
  return { title: documentTitle(doc), description: doc.description ?? description, chapters: chapters.map((c) => ({ title: c.title, html: chapterContent(doc.blocks, c) })) };
}

const editorHtml = (html: string) => {
  const format = chapterFormat();
  return format.write(format.read(html));
};
/** The paragraphs the plain exports write, as the editor reads them back. */
const plainParagraphs = (html: string) => chapterParagraphs(html).map((text) => text.trim());
const blockTexts = (html: string) => {
  const doc = chapterFormat().read(html);
  const texts: string[] = [];
  doc.forEach((block) => texts.push(block.textContent));
  return texts;
};

describe("a novel exported by Inkwarden and imported back", () => {
  it("EPUB: same chapters, titles, description, text and marks", async () => {
    const result = await imported(await buildEpub({ request: REQUEST, cover: null }), "libro.epub");
    expect(result.title).toBe(REQUEST.novel.title);
    expect(result.description).toBe("Una novela breve.");
    expect(result.chapters).toEqual(CHAPTERS.map((c) => ({ title: c.title, html: editorHtml(c.content) })));
  });

  it("a chapter document of the EPUB opened as an HTML page, taken whole: the chapter's text and marks", async () => {
    const entries = unzipSync(await buildEpub({ request: REQUEST, cover: null }));
    const page = strFromU8(entries["OEBPS/Text/chapter1.xhtml"] ?? new Uint8Array());
    // Its scene heading would head a chapter of its own by the suggested rule; the writer takes it whole.
    const result = await imported(new TextEncoder().encode(page), "chapter1.xhtml", { kind: "none" });
    expect(result.chapters).toEqual([{ title: "Capítulo 1", html: editorHtml(CHAPTERS[0]?.content ?? "") }]);
    expect(result.title).toBe("Capítulo 1: El puerto");
  });

  it.each([
    ["Word", "libro.docx", async () => buildNovelWord({ request: REQUEST, pageFormat: "letter", cover: null })],
    ["Markdown", "libro.md", async () => new TextEncoder().encode(novelAsMarkdown(REQUEST))],
  ])("%s: same chapters, titles and paragraphs", async (_format, name, build) => {
    const result = await imported(await build(), name);
    expect(result.title).toBe(REQUEST.novel.title);
    expect(result.chapters.map((c) => c.title)).toEqual(CHAPTERS.map((c) => c.title));
    expect(result.chapters.map((c) => blockTexts(c.html))).toEqual(CHAPTERS.map((c) => plainParagraphs(c.content)));
  });
});
