// Exports through a real `inkwarden serve`: chapters read through the data layer, the cover through the
// files service, the files delivered into the temporary home's Downloads by the downloads service.
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { saveNovelCover } from "@/data/pictures/pictureStore";
import { getChapters, saveChapter } from "@/data/stores/chapters";
import { getNovels, saveNovel, updateNovel } from "@/data/stores/novels";
import type { Novel } from "@/data/records";
import { exportChapter } from "@/export/chapterExport";
import type { ExportFormat } from "@/export/request";
import { INITIAL_CHOICES, loadExportChapters, runExport, SUCCESS_MESSAGES } from "@/export/runExport";
import { bytesToBase64 } from "@/data/pictures/dataUrl";
import { makePng } from "@/export/testing/fixtures";
import { useBridgeTransport } from "@/host/bridge";
import { startServe, type ServeInstance } from "../support/serve";

let server: ServeInstance;
let novel: Novel;
const downloads = () => join(server.home, "Downloads");

beforeAll(async () => {
  server = await startServe();
  useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
  const created = await saveNovel({ title: "Cuentos & Leyendas  del Sur", description: "Breve" });
  const cover = await saveNovelCover(created.id, `data:image/png;base64,${bytesToBase64(makePng(20, 30))}`);
  novel = (await updateNovel(created.id, { image: cover }))!;
  await saveChapter(novel.id, { title: "Final", content: "<p>Adiós</p>", order_index: 2 });
  await saveChapter(novel.id, { title: "El niño", content: "<p>¿Qué pasó? ¡Nadie!</p>", order_index: 1 });
});

afterAll(async () => {
  useBridgeTransport(null);
  await server?.stop();
});

async function exportAs(format: ExportFormat): Promise<void> {
  const showToast = vi.fn();
  const outcome = await runExport(novel, { ...INITIAL_CHOICES, format }, { loadChapters: loadExportChapters, showToast });
  expect(outcome).toBe("closed");
  expect(showToast).toHaveBeenCalledWith(SUCCESS_MESSAGES[format], "success");
}

describe("export into Downloads", () => {
  it("delivers the novel in all five formats under their names, and reads only", async () => {
    const before = JSON.stringify([await getNovels(), await getChapters(novel.id)]);
    for (const format of ["pdf", "docx", "epub", "txt", "md"] as const) await exportAs(format);
    expect((await readdir(downloads())).sort()).toEqual([
      "Cuentos_&_Leyendas_del_Sur.epub",
      "Cuentos_&_Leyendas_del_Sur.md",
      "Cuentos_&_Leyendas_del_Sur.txt",
      "Cuentos_&_Leyendas_del_Sur_LETTER.docx",
      "Cuentos_&_Leyendas_del_Sur_LETTER.pdf",
    ]);
    const file = (name: string) => readFile(join(downloads(), `Cuentos_&_Leyendas_del_Sur${name}`));
    expect((await file(".txt")).toString("utf8")).toBe(
      "CUENTOS & LEYENDAS  DEL SUR\n\n\n\n--- EL NIÑO ---\n\n¿Qué pasó? ¡Nadie!\n\n--- FINAL ---\n\nAdiós",
    );
    expect((await file("_LETTER.pdf")).subarray(0, 5).toString()).toBe("%PDF-");
    for (const zip of ["_LETTER.docx", ".epub"]) expect((await file(zip)).subarray(0, 2).toString()).toBe("PK");
    // The stored cover travelled through the files service into the book.
    expect((await file(".epub")).includes("OEBPS/Images/cover.png")).toBe(true);
    expect(JSON.stringify([await getNovels(), await getChapters(novel.id)])).toBe(before);
  });

  it("a second export of the same novel gets a numbered name and leaves the first", async () => {
    await exportAs("txt");
    const names = await readdir(downloads());
    expect(names).toContain("Cuentos_&_Leyendas_del_Sur (1).txt");
    expect(names).toContain("Cuentos_&_Leyendas_del_Sur.txt");
  });

  it.each([
    ["pdf", "El_niño.pdf", "%PDF-"],
    ["docx", "El_niño.docx", "PK"],
  ] as const)("exports one chapter as %s", async (format, name, start) => {
    const showToast = vi.fn();
    const chapter = (await getChapters(novel.id)).find((c) => c.title === "El niño")!;
    expect(await exportChapter(novel.title, { ...chapter, title: chapter.title ?? "" }, format, showToast)).toBe(true);
    expect(showToast).toHaveBeenCalledWith(format === "pdf" ? "Capítulo exportado a PDF" : "Capítulo exportado a Word", "success");
    const bytes = await readFile(join(downloads(), name));
    expect(bytes.subarray(0, start.length).toString()).toBe(start);
  });

  it("a title with a slash stays inside Downloads", async () => {
    const showToast = vi.fn();
    const chapter = { title: "../fuera/de aquí", content: "<p>x</p>", order_index: 1, word_count: 1 };
    expect(await exportChapter(novel.title, chapter, "pdf", showToast)).toBe(true);
    expect(await readdir(downloads())).toContain(".._fuera_de_aquí.pdf");
  });
});
