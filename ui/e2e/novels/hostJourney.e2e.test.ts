// Library, workspace and chapter list against `inkwarden serve` in a temporary home; what the pages
// wrote is read back from inkwarden.db with the sqlite3 command-line shell.
import { execFile } from "node:child_process";
import { readdir, stat } from "node:fs/promises";
import { extname, join } from "node:path";
import { promisify } from "node:util";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveCharacter } from "@/data/stores/characters";
import { saveLexicon } from "@/data/stores/lexicon";
import { saveNovel } from "@/data/stores/novels";
import { saveSnapshot } from "@/data/stores/versions";
import { expectEditorOn, libraryMenu, listedChapters, novelCard, openFromLibrary, runMainJourney, showLibrary } from "./journey";
import { startHostSession, type HostSession } from "./session";

// A 1×1 PNG.
const PNG = Buffer.from("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==", "base64");

let session: HostSession;

beforeAll(async () => {
  session = await startHostSession();
});
afterAll(() => session?.close());

const count = async (query: string) => Number((await session.sql<{ n: number }>(query))[0]?.n);

async function seedNovel(title: string, wordCounts: number[]): Promise<number> {
  const novel = await saveNovel({ title });
  for (const [i, words] of wordCounts.entries()) {
    await saveChapter(novel.id, { title: `Capítulo ${i + 1}`, content: "<p>x</p>", order_index: i + 1, word_count: words, characters: "[]", metadata: "{}" });
  }
  return novel.id;
}

describe("library, workspace and chapter list with the database", () => {
  it("runs the main journey", async () => {
    await runMainJourney(session.page, session.baseUrl, session.store);
    // Quick notes stay in the browser's store, not in the notes table.
    expect(await count("SELECT COUNT(*) AS n FROM notes")).toBe(0);
  }, 120_000);

  it("lists counts from the database and makes one chapter from the library's +", async () => {
    const { page } = session;
    const novelId = await seedNovel("Cinco Lunas", [1200, 800, 0, 1000, 500]);
    await showLibrary(page, session.baseUrl);
    const card = novelCard(page, "Cinco Lunas");
    await expect.poll(() => card.textContent()).toMatch(/5 Cap\..*3[.,\u00a0 ]?500 palabras/);

    const historyBefore = await page.evaluate(() => history.length);
    await card.hover();
    await card.getByRole("button", { name: "Nuevo capítulo en Cinco Lunas" }).click();
    await expectEditorOn(page, "Capítulo 6");
    const url = new URL(page.url());
    expect([url.pathname, url.searchParams.get("id"), url.searchParams.has("newChapter")]).toEqual(["/novelas/editor", String(novelId), false]);
    // One entry for the workspace, none for dropping the request.
    expect(await page.evaluate(() => history.length)).toBe(historyBefore + 1);
    const six = await session.store.chapters(novelId);
    expect(six.map((c) => [c.title, c.order_index])).toEqual([1, 2, 3, 4, 5, 6].map((n) => [`Capítulo ${n}`, n]));

    await page.reload();
    await expect.poll(async () => (await listedChapters(page)).length).toBe(6);
    await page.waitForTimeout(1500);
    expect(await session.store.chapters(novelId)).toHaveLength(6);
    expect(await page.getByLabel("Título del capítulo").count()).toBe(0);
  }, 90_000);

  it("deleting a novel takes its chapters, versions, lexicon and characters, and nothing of other novels", async () => {
    const { page } = session;
    const doomed = await seedNovel("Ceniza", [10, 20]);
    const kept = await seedNovel("Brasa", [5]);
    const chapterIds = (await session.store.chapters(doomed)).map((c) => c.id);
    for (const id of chapterIds) await saveSnapshot(id, "<p>antes</p>", "versión");
    await saveLexicon(doomed, { word: "Elarion" });
    await saveLexicon(kept, { word: "Elarion" });
    await saveCharacter(doomed, { name: "Ilse" });
    await saveCharacter(kept, { name: "Oren", secondary_novels: JSON.stringify([doomed]) });
    const inDoomed = `IN (${chapterIds.join(",")})`;
    expect(await count(`SELECT COUNT(*) AS n FROM chapter_snapshots WHERE chapter_id ${inDoomed}`)).toBe(2);

    await showLibrary(page, session.baseUrl);
    await libraryMenu(page, "Ceniza", "Eliminar");
    const dialog = page.getByRole("dialog", { name: "Eliminar Obra" });
    await dialog.getByText('¿Estás SEGURO de querer eliminar "Ceniza"? Esta acción es irreversible y borrará todos los capítulos asociados.').waitFor();
    await dialog.getByRole("button", { name: "Eliminar Permanentemente" }).click();
    await novelCard(page, "Ceniza").waitFor({ state: "detached" });

    expect(await count(`SELECT COUNT(*) AS n FROM novels WHERE id = ${doomed}`)).toBe(0);
    expect(await count(`SELECT COUNT(*) AS n FROM chapters WHERE novel_id = ${doomed}`)).toBe(0);
    expect(await count(`SELECT COUNT(*) AS n FROM chapter_snapshots WHERE chapter_id ${inDoomed}`)).toBe(0);
    expect(await count(`SELECT COUNT(*) AS n FROM lexicon WHERE novel_id = ${doomed}`)).toBe(0);
    expect(await count(`SELECT COUNT(*) AS n FROM characters WHERE novel_id = ${doomed}`)).toBe(0);
    // The other novel keeps everything, its character still naming the deleted novel.
    expect(await count(`SELECT COUNT(*) AS n FROM chapters WHERE novel_id = ${kept}`)).toBe(1);
    expect(await count(`SELECT COUNT(*) AS n FROM lexicon WHERE novel_id = ${kept}`)).toBe(1);
    expect(await session.sql(`SELECT name, secondary_novels FROM characters WHERE novel_id = ${kept}`)).toEqual([
      { name: "Oren", secondary_novels: `[${doomed}]` },
    ]);
  }, 90_000);

  it("exports one chapter as PDF and as Word from its menu, with the chapter's text read from the store", async () => {
    const { page } = session;
    const novel = await saveNovel({ title: "Faro" });
    const chapter = await saveChapter(novel.id, { title: "La luz", content: "<p>El guardián subió la escalera de caracol.</p>", order_index: 1, word_count: 7 });
    await showLibrary(page, session.baseUrl);
    await openFromLibrary(page, "Faro");
    const card = page.locator(`[data-testid="chapter-card"][data-chapter-id="${chapter.id}"]`);
    for (const [entry, toast] of [
      ["Exportar PDF", "Capítulo exportado a PDF"],
      ["Exportar Word", "Capítulo exportado a Word"],
    ] as const) {
      await card.getByRole("button", { name: "Acciones de La luz" }).click();
      await card.getByRole("menuitem", { name: entry }).click();
      await page.getByText(toast).waitFor();
      expect(await card.getByRole("menu").count()).toBe(0);
    }
    const downloads = join(session.serve.home, "Downloads");
    const files = (await readdir(downloads)).sort();
    expect(files.map((name) => extname(name))).toEqual([".docx", ".pdf"]);
    const pdf = files.find((name) => name.endsWith(".pdf"))!;
    const { stdout } = await promisify(execFile)("pdftotext", [join(downloads, pdf), "-"]);
    expect(stdout).toContain("El guardián subió la escalera de caracol.");
  }, 90_000);

  it("edits the novel (a new cover becomes a file, an untouched one stays) and deletes it all from the workspace", async () => {
    const { page } = session;
    const novelId = await seedNovel("Marea", [300, 700]);
    await showLibrary(page, session.baseUrl);
    await openFromLibrary(page, "Marea");
    await expect.poll(() => page.getByTestId("total-words").textContent()).toBe("1000");

    await page.getByRole("button", { name: "Editar novela" }).click();
    let dialog = page.getByRole("dialog", { name: "Editar Novela" });
    await dialog.getByLabel("Título de la Obra").fill("Marea Alta");
    await dialog.getByTestId("cover-file").setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG });
    await dialog.getByRole("button", { name: "Quitar portada" }).waitFor();
    await dialog.getByRole("switch", { name: "¿Es parte de una saga?" }).click();
    await dialog.getByLabel("Nombre de la saga").fill("Océanos");
    await dialog.getByRole("button", { name: "Guardar Cambios" }).click();
    await page.getByRole("heading", { level: 1, name: "Marea Alta" }).waitFor();
    await page.getByTestId("saga-badge").getByText("Saga: Océanos").waitFor();
    const [edited] = await session.sql<{ image: string; saga: string }>(`SELECT image, saga FROM novels WHERE id = ${novelId}`);
    expect(edited!.image).toMatch(new RegExp(`^${session.serve.home}/Documents/Inkwarden/novels/${novelId}/cover_\\d+\\.png$`));
    expect((await stat(edited!.image)).size).toBe(PNG.length);

    await page.getByRole("button", { name: "Editar novela" }).click();
    dialog = page.getByRole("dialog", { name: "Editar Novela" });
    await dialog.getByLabel("Sinopsis / Descripción").fill("Sube el agua.");
    await dialog.getByRole("button", { name: "Guardar Cambios" }).click();
    await expect
      .poll(() => session.sql(`SELECT image, description FROM novels WHERE id = ${novelId}`))
      .toEqual([{ image: edited!.image, description: "Sube el agua." }]);

    await page.getByRole("button", { name: "Menú de la novela" }).click();
    await page.getByRole("menuitem", { name: /Eliminar Todo/ }).click();
    const confirmation = page.getByRole("dialog", { name: "Eliminar Toda la Novela" });
    await confirmation.getByRole("button", { name: "ELIMINAR TODO" }).click();
    await page.waitForURL((url) => url.pathname === "/novelas");
    expect(await count(`SELECT COUNT(*) AS n FROM novels WHERE id = ${novelId}`)).toBe(0);
    expect(await count(`SELECT COUNT(*) AS n FROM chapters WHERE novel_id = ${novelId}`)).toBe(0);
  }, 90_000);
});
