// @vitest-environment jsdom
// Files written by other programs (see testing/files/README.md for the commands that made them): the
// first four chapters of the benchmark's M novel, saved by LibreOffice and by pandoc. Each must give its
// four chapters, titled as the novel's, the first and the last with exactly the novel's text.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { chapterFormat } from "@/novels/shared/chapterFormat";
import { convertDocument } from "./convert";
import { readSource } from "./readers";
import { chapterContent, splitDocument, suggestedRule } from "./splitRules";
import { documentTitle } from "./useImport";

const FILES = join(process.cwd(), "src/import/testing/files");
const expected = JSON.parse(readFileSync(join(FILES, "novela-m4.expected.json"), "utf8")) as {
  title: string;
  titles: string[];
  first: { content: string };
  last: { content: string };
};

/** A chapter's text as the editor holds it: its blocks' text, one per line. */
function textOf(html: string): string {
  const format = chapterFormat();
  const doc = format.read(html);
  return doc.textBetween(0, doc.content.size, "\n", "\n");
}

describe("manuscripts saved by other programs", () => {
  it.each(["novela-m4.libreoffice.docx", "novela-m4.libreoffice.odt", "novela-m4.pandoc.docx", "novela-m4.pandoc.epub"])("%s", async (name) => {
    const bytes = new Uint8Array(readFileSync(join(FILES, name)));
    const doc = await convertDocument(await readSource(bytes, name), name, chapterFormat(), undefined, async () => undefined);
    const { chapters } = splitDocument(doc, suggestedRule(doc), { takeDescription: true });
    expect(documentTitle(doc)).toBe(expected.title);
    expect(chapters.map((chapter) => chapter.title)).toEqual(expected.titles);
    const first = chapters[0];
    const last = chapters.at(-1);
    expect(first && textOf(chapterContent(doc.blocks, first))).toBe(textOf(expected.first.content));
    expect(last && textOf(chapterContent(doc.blocks, last))).toBe(textOf(expected.last.content));
  });
});
