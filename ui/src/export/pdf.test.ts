import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import { bytesToBase64 } from "../data/pictures/dataUrl";
import { coverAsDataUrl } from "./cover";
import { buildChapterPdf, buildNovelPdf, type NovelPdfInput } from "./pdf";
import type { ExportChapter, PageFormatId, PageLayoutOptions } from "./request";
import { COVER_PATH, fakeFiles, fixtureRequest, makePng } from "./testing/fixtures";
import { pdfPageCount, pdfPages, run, writeTemp } from "./testing/tools";

const pngDataUrl = (width: number, height: number): string => `data:image/png;base64,${bytesToBase64(makePng(width, height))}`;

async function novelPdf(input: Partial<NovelPdfInput> = {}): Promise<string> {
  const bytes = await buildNovelPdf({ request: fixtureRequest(), pageFormat: "letter", coverDataUrl: pngDataUrl(40, 30), ...input });
  const path = writeTemp("novel.pdf", bytes);
  run("qpdf", ["--check", path]);
  return path;
}

/** The size and place (points, from the bottom left) at which each picture is drawn. */
function drawnPictures(path: string): number[][] {
  const plain = `${path}.qdf`;
  execFileSync("qpdf", ["--qdf", "--object-streams=disable", path, plain]);
  const content = readFileSync(plain, "latin1");
  return [...content.matchAll(/([\d.-]+) 0 0 ([\d.-]+) ([\d.-]+) ([\d.-]+) cm\s*\/I\d+ Do/g)].map((m) => m.slice(1, 5).map(Number));
}

const mm = (points: number): number => (points * 25.4) / 72;

describe("novel PDF", () => {
  it("passes qpdf and holds the title, then each chapter in order with its Spanish text intact", async () => {
    const pages = pdfPages(await novelPdf());
    expect(pages[0]).toEqual(["Cuentos & Leyendas del Sur"]);
    const text = pages.slice(1).flat().join("\n");
    const expected = [
      "El niño & la noche",
      "¿Qué pasó? ¡Nadie lo sabía! «Año» — dijo el pingüino – sí…",
      "Dentro del bloque",
      "Segunda línea",
      "Sólo saltos",
      "Capítulo final",
      "Línea uno",
      "Línea dos",
      "Línea tres",
    ];
    let from = 0;
    for (const line of expected) {
      const at = text.indexOf(line, from);
      expect(at, line).toBeGreaterThanOrEqual(from);
      from = at + line.length;
    }
  });

  it.each<[string, PageLayoutOptions, number, string[][]]>([
    ["page break on, numbers on", { pageBreak: true, pageNumbers: true }, 4, [["2"], ["3"], ["4"]]],
    ["page break on, numbers off", { pageBreak: true, pageNumbers: false }, 4, [[], [], []]],
    ["page break off, numbers on", { pageBreak: false, pageNumbers: true }, 2, [["2"]]],
  ])("%s: pages and the numbers at their foot", async (_, layoutOptions, pageCount, numbers) => {
    const path = await novelPdf({ layoutOptions });
    const pages = pdfPages(path);
    expect(pages).toHaveLength(pageCount);
    expect(pages[0]).not.toContain("1");
    pages.slice(1).forEach((lines, i) => {
      const last = lines[lines.length - 1] ?? "";
      expect(/^\d+$/.test(last) ? [last] : [], `page ${i + 2}`).toEqual(numbers[i]);
    });
  });

  it("a novel without chapters is one page with the title only", async () => {
    const path = await novelPdf({ request: fixtureRequest({}, []) });
    expect(pdfPages(path)).toEqual([["Cuentos & Leyendas del Sur"]]);
  });

  it("a long chapter runs over pages, every one after the title page numbered", async () => {
    const long: ExportChapter = { title: "Largo", content: "<p>palabra </p>".repeat(120), order_index: 1 };
    const path = await novelPdf({ request: fixtureRequest({}, [long]), pageFormat: "novel" });
    const pages = pdfPages(path);
    expect(pages.length).toBeGreaterThan(3);
    pages.slice(1).forEach((lines, i) => expect(lines[lines.length - 1]).toBe(String(i + 2)));
    // novel format, one-line paragraphs 8.5 apart while y + 10 ≤ 203.6: from y = 55 17 fit, from y = 25 20 do
    expect(pages[1]!.filter((l) => l === "palabra")).toHaveLength(17);
    expect(pages[2]!.filter((l) => l === "palabra")).toHaveLength(20);
  });

  it.each<[string, PageFormatId, number, number, number[]]>([
    // width, height in pixels → drawn width and height in millimetres
    ["a wide cover is drawn the text width", "letter", 40, 30, [175.9, 131.925]],
    ["a tall cover is limited to 0.6 of the page height", "letter", 20, 40, [83.82, 167.64]],
    ["a wide cover in novel format", "novel", 60, 30, [102.4, 51.2]],
  ])("%s", async (_, pageFormat, w, h, [width, height]) => {
    const [picture] = drawnPictures(await novelPdf({ pageFormat, coverDataUrl: pngDataUrl(w, h) }));
    expect(mm(picture![0]!)).toBeCloseTo(width!, 1);
    expect(mm(picture![1]!)).toBeCloseTo(height!, 1);
  });

  it("without a cover the title stands lower and no picture is drawn", async () => {
    const path = await novelPdf({ request: fixtureRequest({ image: null, includeCover: false }), coverDataUrl: null });
    expect(drawnPictures(path)).toEqual([]);
    expect(pdfPageCount(path)).toBe(4);
  });

  it("a cover that cannot be decoded stops the export", async () => {
    await expect(buildNovelPdf({ request: fixtureRequest(), pageFormat: "letter", coverDataUrl: "data:image/png;base64,AAAA" })).rejects.toThrow();
  });

  it("characters outside the fonts are replaced visibly, not by other letters", async () => {
    const chapter: ExportChapter = { title: "Łódź", content: "<p>Ωmega ő 漢 fin</p>", order_index: 1 };
    const pages = pdfPages(await novelPdf({ request: fixtureRequest({}, [chapter]) }));
    expect(pages[1]).toEqual(["?ódz", "?mega o ? fin", "2"]);
  });
});

describe("cover as data URL", () => {
  it.each([
    ["a data URL is used unchanged", "data:image/jpeg;base64,AAAA", "data:image/jpeg;base64,AAAA"],
    ["a PNG file becomes a PNG data URL", COVER_PATH, `data:image/png;base64,${bytesToBase64(makePng(2, 2))}`],
    ["a missing file gives no cover", "/nowhere/cover.png", null],
  ])("%s", async (_, value, expected) => {
    const read = fakeFiles({ [COVER_PATH]: makePng(2, 2) });
    expect(await coverAsDataUrl(value, read)).toBe(expected);
  });
});

describe("chapter PDF", () => {
  it("holds title, novel line, word count and text on A4", () => {
    const chapter = { title: "El niño", content: "<p>¡Hola, año!</p>", order_index: 0, word_count: 2 };
    const path = writeTemp("chapter.pdf", buildChapterPdf("Cuentos & Leyendas", chapter));
    run("qpdf", ["--check", path]);
    expect(pdfPages(path)).toEqual([["El niño", "Cuentos & Leyendas - Capítulo 0", "Palabras: 2", "¡Hola, año!"]]);
    expect(run("pdfinfo", [path])).toMatch(/Page size:\s+595\.2\d* x 841\.8\d* pts \(A4\)/);
  });
});
