// The settings page against a real host: a saved profile and a chosen theme after the reload, and a
// backup that brings a deleted novel back with everything that hangs on it.
import { readdir } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startFrameSession, type FrameSession } from "../frame/frameSession";

let session: FrameSession;

beforeAll(async () => {
  session = await startFrameSession();
  await session.openApp();
});
afterAll(async () => {
  await session?.close();
});

async function openSettings(tab: string): Promise<void> {
  await session.page.goto(`${session.serve.baseUrl}/settings?tab=${tab}`);
  await session.page.getByRole("heading", { name: "Ajustes" }).waitFor();
}

const brand = () => session.page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--brand").trim().toLowerCase());

describe("settings page", () => {
  it("keeps the profile and the theme after the save's reload", async () => {
    await openSettings("profile");
    const page = session.page;
    await page.getByLabel("Nombre Público").fill("Tomasina Verdal");
    await page.getByLabel("Alias / Identificador").fill("tverdal");
    await page.getByLabel("Instagram").fill("@tomasina");
    await page.getByRole("tab", { name: "Aspecto Visual" }).click();
    await page.getByRole("button", { name: /Jade Sanctuary/ }).click();
    // The theme applies at once, before any save.
    await expect.poll(brand).toBe("#10b981");
    await page.evaluate(() => ((window as unknown as { __before?: boolean }).__before = true));
    await page.getByRole("button", { name: "Guardar Ajustes" }).click();
    await page.getByText("Perfil actualizado correctamente. Recargando...").waitFor();
    // The whole interface reloads, then reads what was saved.
    await expect.poll(() => page.evaluate(() => (window as unknown as { __before?: boolean }).__before === true)).toBe(false);
    await page.getByRole("tab", { name: "Aspecto Visual", selected: true }).waitFor();
    await page.getByRole("tab", { name: "Perfil" }).click();
    await expect.poll(() => page.getByLabel("Nombre Público").inputValue()).toBe("Tomasina Verdal");
    await expect.poll(brand).toBe("#10b981");
    await page.getByRole("complementary", { name: "Navegación principal" }).getByText("Tomasina Verdal").waitFor();
    const [row] = await session.select("SELECT name, alias, socials, theme FROM settings WHERE id = 1");
    expect(row).toEqual({ name: "Tomasina Verdal", alias: "tverdal", socials: '{"twitter":"","instagram":"@tomasina","web":""}', theme: "jade-sanctuary" });
  });

  it("restores a deleted novel with its chapters, versions, plot connections and lexicon", async () => {
    await session.execute("INSERT INTO novels (id, title) VALUES (5, 'El faro')");
    await session.execute("INSERT INTO chapters (id, novel_id, title, content, word_count) VALUES (50, 5, 'Niebla', '<p>—¿Quién?</p>', 1)");
    await session.execute("INSERT INTO chapter_snapshots (chapter_id, content, note) VALUES (50, '<p>antes</p>', 'v1')");
    await session.execute("INSERT INTO plot_edges (id, novel_id, source, target) VALUES ('e-1', 5, 'chapter-50', 'note-1')");
    await session.execute("INSERT INTO lexicon (novel_id, word) VALUES (5, 'Aldaria')");
    const library = async () => ({
      novels: await session.select("SELECT id, title FROM novels"),
      chapters: await session.select("SELECT id, novel_id, title, content FROM chapters"),
      snapshots: await session.select("SELECT id, chapter_id, content, note FROM chapter_snapshots"),
      edges: await session.select("SELECT id, novel_id, source, target FROM plot_edges"),
      lexicon: await session.select("SELECT id, novel_id, word FROM lexicon"),
    });
    const before = await library();

    await openSettings("system");
    const page = session.page;
    await page.getByRole("button", { name: "Descargar Backup Completo" }).click();
    await page.getByText("Copia de seguridad guardada en Descargas").waitFor();
    const [archive] = await readdir(join(session.serve.home, "Downloads"));
    expect(archive).toMatch(/^Inkwarden_Backup_\d{4}-\d{2}-\d{2}\.zip$/);

    await session.execute("DELETE FROM novels WHERE id = 5");
    expect((await library()).chapters).toEqual([]);

    await page.getByRole("button", { name: "Importar Backup" }).click();
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Sí, buscar archivo y restaurar" }).click();
    await (await chooser).setFiles(join(session.serve.home, "Downloads", archive!));
    await page.getByText("Backup restaurado. Recargando sistema...").waitFor();
    expect(await library()).toEqual(before);

    // The page came back after its reload; the copy made before the restore is listed with the daily one.
    await page.getByRole("heading", { name: "Ajustes" }).waitFor();
    const saved = page.getByRole("list", { name: "Copias automáticas" });
    await saved.getByText("Antes de restaurar").waitFor();
    await saved.getByText("Copia diaria").waitFor();
  });

  it("refuses a file that is not a backup and changes nothing", async () => {
    const before = await session.select("SELECT id, title FROM novels");
    const page = session.page;
    await openSettings("system");
    await page.getByRole("button", { name: "Importar Backup" }).click();
    const chooser = page.waitForEvent("filechooser");
    await page.getByRole("button", { name: "Sí, buscar archivo y restaurar" }).click();
    await (await chooser).setFiles({ name: "notas.zip", mimeType: "application/zip", buffer: Buffer.from("no soy un zip") });
    await page.getByText("Error al restaurar. Archivo inválido.").waitFor();
    await page.getByRole("button", { name: "Importar Backup" }).waitFor();
    expect(await session.select("SELECT id, title FROM novels")).toEqual(before);
  });
});
