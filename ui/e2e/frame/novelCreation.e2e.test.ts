// Creating a novel from "Nuevo Proyecto" against a real host: the row, its JSON lists and the cover file.
import { readFile, stat } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { isSameDocument, markDocument, startFrameSession, type FrameSession } from "./frameSession";

// A 1×1 PNG.
const PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
  "base64",
);

let session: FrameSession;

beforeAll(async () => {
  session = await startFrameSession();
  await session.openApp();
});
afterAll(() => session?.close());

interface NovelRow {
  id: number;
  title: string;
  description: string;
  image: string;
  categories: string;
  tags: string;
  saga: string | null;
  [column: string]: string | number | null;
}

describe("creating a novel", () => {
  it("stores the fields, the lists as JSON and the picture file as the cover, then shows the library", async () => {
    const { page } = session;
    await markDocument(page);
    await page.getByRole("button", { name: "Nuevo Proyecto" }).click();
    const dialog = page.getByRole("dialog", { name: "Crear Nueva Novela" });
    await dialog.getByLabel("Título de la Obra").fill("El Despertar de la Magia");
    await dialog.getByLabel("Sinopsis / Descripción").fill("Una aprendiz descubre su poder.");
    await dialog.getByTestId("cover-file").setInputFiles({ name: "portada.png", mimeType: "image/png", buffer: PNG });
    await dialog.getByRole("button", { name: "Quitar portada" }).waitFor();
    await dialog.getByRole("button", { name: "Fantasía" }).click();
    await dialog.getByRole("button", { name: "Misterio" }).click();
    await dialog.getByLabel("Tags (separados por coma)").fill(" magia,, dragones ,épica");
    await dialog.getByRole("switch", { name: "¿Es parte de una saga?" }).click();
    await dialog.getByLabel("Nombre de la saga").fill("Crónicas de Ámbar");
    await dialog.getByRole("button", { name: "Crear Proyecto Literario" }).click();

    await page.waitForURL((url) => url.pathname === "/novelas");
    await expect.poll(() => session.select("SELECT id FROM novels WHERE image NOT LIKE 'data:%'")).toHaveLength(1);
    expect(await isSameDocument(page)).toBe(true);
    await expect.poll(() => page.getByRole("link", { name: "Mis Novelas" }).getAttribute("aria-current")).toBe("page");

    const [novel] = await session.select<NovelRow>("SELECT * FROM novels");
    expect(novel).toMatchObject({
      title: "El Despertar de la Magia",
      description: "Una aprendiz descubre su poder.",
      categories: JSON.stringify(["Fantasía", "Misterio"]),
      tags: JSON.stringify(["magia", "dragones", "épica"]),
      saga: "Crónicas de Ámbar",
      status: "active",
    });
    const folder = join(session.serve.home, "Documents", "Inkwarden", "novels", String(novel?.id));
    expect(novel?.image).toMatch(new RegExp(`^${folder}/cover_\\d+\\.png$`));
    expect((await stat(novel?.image ?? "")).isFile()).toBe(true);
    expect(await readFile(novel?.image ?? "")).toEqual(PNG);
  });

  it("offers the saga of the stored novel at the next creation", async () => {
    const { page } = session;
    await page.getByRole("button", { name: "Nuevo Proyecto" }).click();
    const dialog = page.getByRole("dialog", { name: "Crear Nueva Novela" });
    await dialog.getByRole("switch", { name: "¿Es parte de una saga?" }).click();
    await dialog.getByLabel("Nombre de la saga").click();
    await dialog.getByRole("listbox").getByRole("button", { name: "Crónicas de Ámbar" }).click();
    await dialog.getByLabel("Título de la Obra").fill("La Segunda Luna");
    await dialog.getByLabel("Título de la Obra").press("Enter");
    await expect
      .poll(() => session.select("SELECT title, saga, image, categories, tags FROM novels WHERE title = 'La Segunda Luna'"))
      .toEqual([{ title: "La Segunda Luna", saga: "Crónicas de Ámbar", image: "", categories: "[]", tags: "[]" }]);
  });
});
