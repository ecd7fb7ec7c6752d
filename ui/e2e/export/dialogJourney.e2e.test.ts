// The writer's way in Chromium against serve mode: the library's "Exportar" in every format, then the
// chapter list's "Exportar PDF" and "Exportar Word"; the files land in the temporary home's Downloads.
import { readdir, readFile } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { libraryMenu, openFromLibrary, showLibrary } from "../novels/journey";
import { startHostSession, type HostSession } from "../novels/session";

const TITLE = "Cuentos & Leyendas  del Sur";
const BASE = "Cuentos_&_Leyendas_del_Sur";

let session: HostSession;
const downloads = () => join(session.serve.home, "Downloads");
const listDownloads = () => readdir(downloads()).then((names) => names.sort(), () => [] as string[]);

beforeAll(async () => {
  session = await startHostSession();
  const novel = await saveNovel({ title: TITLE, description: "Breve" });
  await saveChapter(novel.id, { title: "El niño", content: "<p>¿Qué pasó? ¡Nadie!</p>", order_index: 1 });
  await saveChapter(novel.id, { title: "Final", content: "<p>Adiós</p>", order_index: 2 });
});

afterAll(async () => {
  await session?.close();
});

async function exportFromDialog(page: Page, format: RegExp, toast: string): Promise<void> {
  const dialog = page.getByRole("dialog", { name: "Exportar Obra" });
  await dialog.waitFor();
  await dialog.getByRole("button", { name: format }).click();
  await dialog.getByRole("button", { name: "Comenzar Exportación" }).click();
  await page.getByText(toast).waitFor();
  await dialog.waitFor({ state: "hidden" });
}

describe("export from the pages", () => {
  it("the library exports the novel in all five formats, and again under a numbered name", async () => {
    const { page, baseUrl } = session;
    await showLibrary(page, baseUrl);
    const formats: [RegExp, string, string][] = [
      [/^PDF/, "¡PDF Generado! La descarga comenzará pronto.", `${BASE}_LETTER.pdf`],
      [/^Word/, "¡Documento Word listo y descargado!", `${BASE}_LETTER.docx`],
      [/^E-Book/, "¡EPUB creado con éxito!", `${BASE}.epub`],
      [/^Texto/, "¡Archivo de texto plano descargado!", `${BASE}.txt`],
      [/^Markdown/, "¡Documento Markdown creado!", `${BASE}.md`],
    ];
    for (const [format, toast, name] of formats) {
      await libraryMenu(page, TITLE, "Exportar");
      await exportFromDialog(page, format, toast);
      await expect.poll(listDownloads).toContain(name);
    }
    expect(await listDownloads()).toHaveLength(5);
    expect(await readFile(join(downloads(), `${BASE}.md`), "utf8")).toBe(
      `# ${TITLE}\n\n*Breve*\n\n\n\n## El niño\n\n¿Qué pasó? ¡Nadie!\n\n## Final\n\nAdiós`,
    );

    await page.getByText("¡Documento Markdown creado!").waitFor({ state: "detached" });
    await libraryMenu(page, TITLE, "Exportar");
    await exportFromDialog(page, /^Markdown/, "¡Documento Markdown creado!");
    await expect.poll(listDownloads).toContain(`${BASE} (1).md`);
  }, 180_000);

  it("the chapter list exports one chapter as PDF and as Word", async () => {
    const { page, baseUrl } = session;
    await showLibrary(page, baseUrl);
    await openFromLibrary(page, TITLE);
    for (const [entry, toast, name] of [
      ["Exportar PDF", "Capítulo exportado a PDF", "El_niño.pdf"],
      ["Exportar Word", "Capítulo exportado a Word", "El_niño.docx"],
    ] as const) {
      const card = page.getByTestId("chapter-card").filter({ has: page.getByRole("heading", { name: "El niño", exact: true }) });
      await card.hover();
      await card.getByRole("button", { name: /^Acciones de / }).click();
      await card.getByRole("menuitem", { name: entry, exact: true }).click();
      await page.getByText(toast).waitFor();
      await expect.poll(listDownloads).toContain(name);
    }
    const pdf = await readFile(join(downloads(), "El_niño.pdf"));
    expect(pdf.subarray(0, 5).toString()).toBe("%PDF-");
  }, 120_000);
});
