// "Importar Manuscrito" in Chromium against `inkwarden serve`: a file chosen in the library becomes a new
// novel after the preview's changes, one chosen in a novel's chapter list is appended, a refused file
// stores nothing. What the page stored is read from inkwarden.db with the sqlite3 shell.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";

let session: HostSession;
const problems: string[] = [];

beforeAll(async () => {
  session = await startHostSession();
  session.page.on("console", (message) => {
    if (message.type() === "error" || message.type() === "warning") problems.push(message.text());
  });
  session.page.on("pageerror", (error) => problems.push(error.message));
});
afterAll(() => session?.close());

const MARKDOWN = [
  "# La ciudad sumergida",
  "",
  "## Capítulo 1",
  "",
  "—¿Dónde está la llave? —preguntó Elena.",
  "",
  "## Capítulo 2",
  "",
  "Una noche *muy* oscura.",
  "",
  "## Capítulo 3",
  "",
  "«Fin» del viaje.",
].join("\n");

async function openImport(where: "library" | "chapters") {
  const { page } = session;
  await page.getByRole("button", { name: "Importar Manuscrito" }).click();
  const dialog = page.getByRole("dialog", { name: "Importar Manuscrito" });
  await dialog.getByRole("button", { name: "Elegir archivo" }).waitFor();
  expect(await dialog.getByText("Importar desde Manuskript").count()).toBe(where === "library" ? 1 : 0);
  return dialog;
}

describe("importing a manuscript", () => {
  it("a Markdown file becomes a new novel, with the writer's changes from the preview", async () => {
    const { page } = session;
    await page.goto(`${session.baseUrl}/novelas`);
    const dialog = await openImport("library");
    await page.getByTestId("import-file").setInputFiles({ name: "ciudad.md", mimeType: "text/markdown", buffer: Buffer.from(MARKDOWN) });

    await expect.poll(() => page.getByTestId("import-totals").textContent()).toBe("3 capítulos · 13 palabras");
    expect(await dialog.getByLabel("Título de la novela").inputValue()).toBe("La ciudad sumergida");
    await dialog.getByLabel("Título del capítulo 3").fill("Epílogo");
    await dialog.getByRole("button", { name: "Unir el capítulo 1 con el siguiente" }).click();
    await expect.poll(() => page.getByTestId("import-totals").textContent()).toBe("2 capítulos · 15 palabras");
    await dialog.getByRole("button", { name: "Importar 2 capítulos" }).click();

    await page.waitForURL(/\/novelas\/editor\?id=\d+/);
    const [novel] = await session.sql<{ id: number; title: string }>("SELECT id, title FROM novels WHERE title = 'La ciudad sumergida'");
    expect(novel).toBeDefined();
    const chapters = await session.sql(`SELECT title, order_index, word_count, content FROM chapters WHERE novel_id = ${novel?.id} ORDER BY order_index`);
    expect(chapters).toEqual([
      { title: "Capítulo 1", order_index: 1, word_count: 12, content: "<p>—¿Dónde está la llave? —preguntó Elena.</p><h2>Capítulo 2</h2><p>Una noche <em>muy</em> oscura.</p>" },
      { title: "Epílogo", order_index: 2, word_count: 3, content: "<p>«Fin» del viaje.</p>" },
    ]);
    await page.getByText("Epílogo").first().waitFor();
  }, 120_000);

  it("a file that cannot be read is refused in Spanish and stores nothing", async () => {
    const { page } = session;
    await page.goto(`${session.baseUrl}/novelas`);
    const before = await session.sql("SELECT COUNT(*) AS novels, (SELECT COUNT(*) FROM chapters) AS chapters FROM novels");
    const dialog = await openImport("library");
    await page.getByTestId("import-file").setInputFiles({ name: "roto.docx", mimeType: "application/octet-stream", buffer: Buffer.from("PK\u0003\u0004 no es un zip de verdad") });
    await expect.poll(() => dialog.getByRole("alert").textContent()).toBe("El archivo está dañado o no es un documento Word (.docx) válido.");
    await dialog.getByRole("button", { name: "Elegir otro archivo" }).click();
    await page.getByTestId("import-file").setInputFiles({ name: "vacio.txt", mimeType: "text/plain", buffer: Buffer.alloc(0) });
    await expect.poll(() => dialog.getByRole("alert").textContent()).toBe("El archivo está vacío: no tiene texto que importar.");
    expect(await session.sql("SELECT COUNT(*) AS novels, (SELECT COUNT(*) FROM chapters) AS chapters FROM novels")).toEqual(before);
  }, 60_000);

  it("a text file chosen in a novel's chapter list is appended after its chapters", async () => {
    const { page } = session;
    const novel = await saveNovel({ title: "Con capítulos" });
    await saveChapter(novel.id, { title: "Primero", content: "<p>uno</p>", order_index: 1, word_count: 1, characters: "[]", metadata: "{}" });
    await page.goto(`${session.baseUrl}/novelas/editor?id=${novel.id}`);
    const dialog = await openImport("chapters");
    const text = "Capítulo dos\n\nTexto del dos.\n\nCapítulo 3: La huida\n\nTexto del tres.";
    await page.getByTestId("import-file").setInputFiles({ name: "resto.txt", mimeType: "text/plain", buffer: Buffer.from(text, "latin1") });
    await expect.poll(() => page.getByTestId("import-totals").textContent()).toBe("2 capítulos · 6 palabras");
    await dialog.getByRole("button", { name: "Importar 2 capítulos" }).click();
    await page.getByText("Capítulo 3: La huida").first().waitFor();
    const chapters = await session.sql(`SELECT title, order_index, content FROM chapters WHERE novel_id = ${novel.id} ORDER BY order_index`);
    expect(chapters).toEqual([
      { title: "Primero", order_index: 1, content: "<p>uno</p>" },
      { title: "Capítulo dos", order_index: 2, content: "<p>Texto del dos.</p>" },
      { title: "Capítulo 3: La huida", order_index: 3, content: "<p>Texto del tres.</p>" },
    ]);
  }, 60_000);

  it("read in the worker, with nothing refused by the page's policy", () => {
    expect(problems.filter((text) => /worker|Content Security Policy|Refused/i.test(text))).toEqual([]);
  });
});
