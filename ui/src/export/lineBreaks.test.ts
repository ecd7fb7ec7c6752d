// A hard line break (<br>, Shift+Enter in the editor) stays a line break in every writer.
import { unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { buildNovelPdf } from "./pdf";
import type { ExportChapter } from "./request";
import { fixtureRequest } from "./testing/fixtures";
import { pdfPages, writeTemp } from "./testing/tools";
import { novelAsMarkdown, novelAsText } from "./text";
import { buildNovelWord } from "./word";

const CHAPTERS: ExportChapter[] = [
  { title: "Saltos", content: "<p>Primera línea<br>segunda <em>línea</em></p><p>Otro párrafo<br><br>tras dos saltos</p>", order_index: 1 },
];
const request = () => fixtureRequest({ includeCover: false, description: null }, CHAPTERS);

async function pdfLines(): Promise<string[]> {
  return pdfPages(writeTemp("breaks.pdf", await buildNovelPdf({ request: request(), pageFormat: "letter", coverDataUrl: null }))).flat();
}

async function wordBody(): Promise<string> {
  const entries = unzipSync(await buildNovelWord({ request: request(), pageFormat: "letter", cover: null }));
  const xml = new TextDecoder().decode(entries["word/document.xml"]);
  // Each run as its text, a <w:br/> as "|": the breaks show where they stand among the words.
  return [...xml.matchAll(/<w:br\/>|<w:t(?: [^>]*)?>([^<]*)<\/w:t>/g)].map((m) => (m[0] === "<w:br/>" ? "|" : m[1])).join("");
}

describe("a line break inside a paragraph", () => {
  it.each([
    ["text: a newline", () => Promise.resolve(novelAsText(request())), "Primera línea\nsegunda línea\n\nOtro párrafo\n\ntras dos saltos"],
    ["Markdown: a hard break", () => Promise.resolve(novelAsMarkdown(request())), "Primera línea\\\nsegunda línea\n\nOtro párrafo\\\n\\\ntras dos saltos"],
    ["Word: a w:br", wordBody, "Primera línea|segunda línea"],
    ["Word: two w:br", wordBody, "Otro párrafo||tras dos saltos"],
  ])("%s", async (_, write, expected) => {
    const written = await write();
    expect(written).toContain(expected);
    expect(written).not.toContain("líneasegunda");
  });

  it("PDF: a new line", async () => {
    const lines = await pdfLines();
    expect(lines).toEqual(expect.arrayContaining(["Primera línea", "segunda línea", "Otro párrafo", "tras dos saltos"]));
    expect(lines.join(" ")).not.toContain("líneasegunda");
  });
});
