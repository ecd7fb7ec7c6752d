// @vitest-environment jsdom
// One table of manuscripts, each written in every format that can say it, read back into chapters.
import { describe, expect, it } from "vitest";
import { chapterFormat } from "@/novels/shared/chapterFormat";
import { convertDocument } from "./convert";
import type { ImportFormat } from "./model";
import { readSource } from "./readers";
import { chapterContent, chapterWords, splitDocument, suggestedRule } from "./splitRules";
import { manuscriptFile, type Para } from "./testing/fixtures";

export async function importedChapters(bytes: Uint8Array, name: string) {
  const doc = await convertDocument(await readSource(bytes, name), name, chapterFormat(), undefined, async () => undefined);
  const { chapters, description } = splitDocument(doc, suggestedRule(doc), { takeDescription: true });
  return {
    doc,
    description,
    chapters: chapters.map((chapter) => ({ title: chapter.title, html: chapterContent(doc.blocks, chapter), words: chapterWords(doc.blocks, chapter) })),
  };
}

const p = (text: string, extra: Partial<{ heading: number; italic: string; center: boolean }> = {}): Para => ({ text, ...extra });

function nestedListExpected(depth: number, kept: number): string {
  let html = "";
  for (let i = 1; i < kept; i += 1) html += `<ul><li><p>nivel ${i}</p>`;
  html += `<ul><li>${Array.from({ length: depth - kept + 1 }, (_, i) => `<p>nivel ${kept + i}</p>`).join("")}</li></ul>`;
  for (let i = 1; i < kept; i += 1) html += "</li></ul>";
  return html;
}

type Case = { name: string; formats: Array<Exclude<ImportFormat, "epub">>; paras: Para[]; chapters: Array<[string, string]>; words?: number[] };
const ALL: Case["formats"] = ["md", "html", "txt", "docx", "odt"];

const CASES: Case[] = [
  {
    name: "one top heading is the title, the next level heads chapters",
    formats: ["md", "html", "docx", "odt"],
    paras: [p("La novela", { heading: 1 }), p("Capítulo 1", { heading: 2 }), p("Uno."), p("Escena", { heading: 3 }), p("Más."), p("Capítulo 2", { heading: 2 }), p("Dos.")],
    chapters: [["Capítulo 1", "<p>Uno.</p><h3>Escena</h3><p>Más.</p>"], ["Capítulo 2", "<p>Dos.</p>"]],
  },
  {
    name: "chapter lines in every spelling",
    formats: ALL,
    paras: [p("Prólogo"), p("Antes."), p("Capítulo 1"), p("Uno."), p("CAPÍTULO II"), p("Dos."), p("Capítulo tres: La huida"), p("Tres."), p("Epílogo"), p("Fin.")],
    chapters: [["Prólogo", "<p>Antes.</p>"], ["Capítulo 1", "<p>Uno.</p>"], ["CAPÍTULO II", "<p>Dos.</p>"], ["Capítulo tres: La huida", "<p>Tres.</p>"], ["Epílogo", "<p>Fin.</p>"]],
  },
  {
    name: "a part line joins the chapter that opens it",
    formats: ALL,
    paras: [p("Parte I"), p("Capítulo 1"), p("Uno."), p("Capítulo 2"), p("Dos.")],
    chapters: [["Parte I — Capítulo 1", "<p>Uno.</p>"], ["Capítulo 2", "<p>Dos.</p>"]],
  },
  {
    name: "no headings: one chapter",
    formats: ALL,
    paras: [p("Solo texto."), p("Otro párrafo.")],
    chapters: [["Capítulo 1", "<p>Solo texto.</p><p>Otro párrafo.</p>"]],
  },
  {
    name: "Spanish dialogue with em dashes and « »",
    formats: ALL,
    paras: [p("—¿Dónde está la llave? —preguntó Elena."), p("«No lo sé» dijo « él ».")],
    chapters: [["Capítulo 1", "<p>—¿Dónde está la llave? —preguntó Elena.</p><p>«No lo sé» dijo « él ».</p>"]],
    words: [13],
  },
  {
    name: "italics inside a paragraph",
    formats: ["md", "html", "docx", "odt"],
    paras: [p("Era una noche oscura.", { italic: "noche" })],
    chapters: [["Capítulo 1", "<p>Era una <em>noche</em> oscura.</p>"]],
  },
  {
    name: "a scene break becomes the editor's rule",
    formats: ALL,
    paras: [p("Antes."), p("* * *"), p("Después.")],
    chapters: [["Capítulo 1", "<p>Antes.</p><hr><p>Después.</p>"]],
    words: [2],
  },
  {
    name: "a centred paragraph keeps its alignment",
    formats: ["html", "docx", "odt"],
    paras: [p("Texto."), p("Fin", { center: true })],
    chapters: [["Capítulo 1", '<p>Texto.</p><p style="text-align: center;">Fin</p>']],
  },
  {
    name: "a list nested a hundred levels is kept eight deep",
    formats: ["html", "odt"],
    paras: [{ list: 100 }],
    chapters: [["Capítulo 1", nestedListExpected(100, 8)]],
  },
];

describe("a manuscript in each format becomes chapters", () => {
  const rows = CASES.flatMap((c) => c.formats.map((format) => ({ ...c, format })));
  it.each(rows)("$name ($format)", async ({ format, paras, chapters, words }) => {
    const file = manuscriptFile(format, paras);
    const result = await importedChapters(file.bytes, file.name);
    expect(result.chapters.map((c) => [c.title, c.html])).toEqual(chapters);
    if (words !== undefined) expect(result.chapters.map((c) => c.words)).toEqual(words);
  });
});

describe("hostile markup", () => {
  const hostile = '<p>Hola<script>alert(1)</script></p><img src="x" onerror="alert(2)"><p onclick="x()">Adi<b onmouseover="y()">ós</b></p><iframe src="https://a.example"></iframe>';
  it.each([
    ["html", "novela.html", `<!doctype html><html><body>${hostile}</body></html>`],
    ["md", "novela.md", `Texto.\n\n${hostile}\n`],
  ])("%s: scripts, handlers and frames are gone, the picture noted", async (_format, name, text) => {
    const { chapters, doc } = await importedChapters(new TextEncoder().encode(text), name);
    const html = chapters.map((c) => c.html).join("");
    expect(html).not.toMatch(/script|onerror|onclick|onmouseover|iframe|alert/);
    expect(html).toContain("<p>Hola</p><p>Adi<strong>ós</strong></p>");
    expect(doc.simplified.pictures).toBe(1);
  });
});
