// The chapter editor against a real host in serve mode; the database file is read with the sqlite3 CLI.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { today } from "@/data/clock";
import { saveChapter } from "@/data/stores/chapters";
import { saveCharacter } from "@/data/stores/characters";
import { saveNovel } from "@/data/stores/novels";
import { setDailyGoal } from "@/data/stores/writingStats";
import { startHostSession, type HostSession } from "../novels/session";
import { openBrowser } from "../support/browser";
import { editorHtml, openChapter, selectText, typeAtEnd, typeParagraphs } from "./editorPage";

interface ChapterRow {
  content: string;
  word_count: number;
  title: string;
  objective: string | null;
  tension_level: number | null;
  status: string;
}

let session: HostSession;
let novelId: number;
let chapters = 0;

beforeAll(async () => {
  session = await startHostSession();
  novelId = (await saveNovel({ title: "El Faro" })).id;
});
afterAll(async () => {
  await session?.close();
});

/** A new empty chapter, opened in the editor. */
async function newChapter(): Promise<number> {
  chapters += 1;
  const title = `Capítulo ${chapters}`;
  const chapter = await saveChapter(novelId, { title, content: "", characters: "[]", metadata: "{}", order_index: chapters });
  await openChapter(session.page, session.baseUrl, novelId, title);
  return chapter.id;
}

async function row(id: number): Promise<ChapterRow> {
  const [found] = await session.sql<ChapterRow>(
    `SELECT content, word_count, title, objective, tension_level, status FROM chapters WHERE id = ${id}`,
  );
  if (found === undefined) throw new Error(`no chapter ${id}`);
  return found;
}

async function wordsToday(): Promise<number> {
  const [day] = await session.sql<{ words_count: number }>(`SELECT words_count FROM writing_stats WHERE date = '${today()}'`);
  return day?.words_count ?? 0;
}

const SAVED = { timeout: 8000, interval: 200 };

/**
 * Runs in the page before its own scripts: once the page is leaving, a request not sent with `keepalive`
 * never arrives, as when the browser cuts it off before its body is out (whether it does is a race).
 */
function cutOffPlainRequestsWhenLeaving(): void {
  const send = window.fetch.bind(window);
  let leaving = false;
  window.addEventListener("beforeunload", () => (leaving = true));
  window.addEventListener("pagehide", () => (leaving = true));
  window.fetch = (input, init) => (leaving && init?.keepalive !== true ? new Promise<Response>(() => {}) : send(input, init));
}

describe("writing and saving", () => {
  it("saves two typed paragraphs with their count, and records the words as written today", async () => {
    const before = await wordsToday();
    const id = await newChapter();
    await typeParagraphs(session.page, ["Era una noche oscura.", "El faro — apagado — callaba."]);
    await expect.poll(async () => (await row(id)).content, SAVED).toBe("<p>Era una noche oscura.</p><p>El faro — apagado — callaba.</p>");
    expect((await row(id)).word_count).toBe(10);
    expect(await wordsToday()).toBe(before + 10);
    await session.page.getByText("10 Palabras").waitFor();
    // The editor's own sheet applies: without it the engine draws a focus ring around the whole text,
    // which costs a frame's time per key in a long chapter.
    expect(await session.page.locator(".chapter-text").evaluate((text) => getComputedStyle(text).outlineStyle)).toBe("none");
  });

  it("still saves the text when the writer leaves the editor right after typing", async () => {
    const id = await newChapter();
    await typeAtEnd(session.page, "Palabras de despedida");
    await session.page.getByRole("button", { name: "Finalizar Edición" }).click();
    await session.page.getByRole("heading", { name: "Lista de Capítulos" }).waitFor();
    await expect.poll(async () => (await row(id)).content, SAVED).toBe("<p>Palabras de despedida</p>");
  });

  it("keeps the words typed within the last second when the page is reloaded", async () => {
    const id = await newChapter();
    await typeAtEnd(session.page, "Antes de recargar");
    await session.page.reload();
    await expect.poll(async () => (await row(id)).content, SAVED).toBe("<p>Antes de recargar</p>");
    expect((await row(id)).word_count).toBe(3);
  });

  it("keeps the words typed last in a chapter too long for a request that outlives the page", async () => {
    // 1200 paragraphs of 13 words: about 100 KB, beyond the browser's 64 KiB for keepalive requests.
    const paragraph = (n: number) => `<p>Párrafo ${n}: el viento soplaba sobre las rocas del faro sin descanso alguno.</p>`;
    const long = Array.from({ length: 1200 }, (_, i) => paragraph(i + 1)).join("");
    expect(long.length).toBeGreaterThan(64 * 1024);
    chapters += 1;
    const title = `Capítulo ${chapters}`;
    const { id } = await saveChapter(novelId, { title, content: long, word_count: 1200 * 13, characters: "[]", metadata: "{}", order_index: chapters });
    const typed = long.replace(/<\/p>$/, " Últimas palabras</p>");
    const before = await wordsToday();
    // A browser of its own: request interception (the session's loopback guard) can hold back requests
    // sent while a page goes away.
    const browser = await openBrowser();
    try {
      const page = browser.page;
      await page.goto(session.serve.url);
      await page.addInitScript(cutOffPlainRequestsWhenLeaving);
      // The clock stands still while typing, so the reload surely comes within the second.
      await page.clock.install();
      await openChapter(page, session.baseUrl, novelId, title);
      await page.locator(".ProseMirror").evaluate((element) => (element as HTMLElement & { editor: { commands: { focus(at: string): void } } }).editor.commands.focus("end"));
      await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 500);
      await page.keyboard.type(" Últimas palabras");
      await page.reload();
      await page.clock.resume();
      expect((await row(id)).content).toBe(long);
      const slot = `chapter_rescue_${novelId}_${id}`;
      expect(await page.evaluate((key) => localStorage.getItem(key) !== null, slot)).toBe(true);

      await openChapter(page, session.baseUrl, novelId, title);
      await expect.poll(async () => (await row(id)).content === typed, SAVED).toBe(true);
      expect((await row(id)).word_count).toBe(1200 * 13 + 2);
      // Counted once: by the page that went away, not again when its copy was taken up.
      expect(await wordsToday()).toBe(before + 2);
      await expect.poll(() => page.evaluate((key) => localStorage.getItem(key), slot), SAVED).toBeNull();
    } finally {
      await browser.close();
    }
  });

  it("announces the daily goal once, on the save that reaches it", async () => {
    const before = await wordsToday();
    await setDailyGoal(before + 4);
    await newChapter();
    const toast = session.page.getByText(/^¡Bravo! Objetivo diario alcanzado\. Racha de 1 días\.$/);
    await typeAtEnd(session.page, "uno dos");
    await expect.poll(wordsToday, SAVED).toBe(before + 2);
    expect(await toast.count()).toBe(0);
    await typeAtEnd(session.page, " tres cuatro cinco");
    await toast.waitFor({ timeout: 8000 });
    await toast.waitFor({ state: "detached", timeout: 8000 });
    await typeAtEnd(session.page, " seis");
    await expect.poll(wordsToday, SAVED).toBe(before + 6);
    await session.page.waitForTimeout(500);
    expect(await toast.count()).toBe(0);
  });
});

describe("keyboard", () => {
  it("aligns with Ctrl+Shift+E and Ctrl+Shift+J, the second taken before the frame's key guard", async () => {
    const id = await newChapter();
    const page = session.page;
    await typeAtEnd(page, "Centrado");
    await page.keyboard.press("Control+Shift+E");
    await page.keyboard.press("Enter");
    await page.keyboard.type("Justificado");
    await page.keyboard.press("Control+Shift+J");
    await expect
      .poll(async () => (await row(id)).content, SAVED)
      .toBe('<p style="text-align: center;">Centrado</p><p style="text-align: justify;">Justificado</p>');
  });
});

describe("chapter settings", () => {
  it("writes each field to the row as it is typed or moved", async () => {
    const id = await newChapter();
    const page = session.page;
    await page.getByLabel("Título del capítulo").fill("La tormenta");
    await page.getByLabel("Objetivo de la Escena").pressSequentially("Huir");
    await expect.poll(async () => (await row(id)).objective, SAVED).toBe("Huir");
    expect((await row(id)).title).toBe("La tormenta");
    const slider = page.getByLabel("Nivel de Tensión");
    await slider.focus();
    await page.keyboard.press("ArrowRight");
    await page.keyboard.press("ArrowRight");
    await expect.poll(async () => (await row(id)).tension_level, SAVED).toBe(3);
    await page.getByRole("switch").click();
    await expect.poll(async () => (await row(id)).status, SAVED).toBe("published");
  });
});

describe("notebook and cast", () => {
  it("writes the outline and the notes at once, leaving updated_at alone", async () => {
    const id = await newChapter();
    const page = session.page;
    const stamp = async () => (await session.sql<{ updated_at: string }>(`SELECT updated_at FROM chapters WHERE id = ${id}`))[0]?.updated_at;
    const before = await stamp();
    await page.getByRole("button", { name: "Cuaderno de Ruta (Outline & Notas)" }).click();
    await page.getByPlaceholder("Outline...").pressSequentially("Acto uno");
    await page.getByPlaceholder("Scratchpad...").pressSequentially("Ojo al faro");
    const notebook = async () =>
      (await session.sql<{ summary: string; metadata: string }>(`SELECT summary, metadata FROM chapters WHERE id = ${id}`))[0];
    await expect.poll(async () => (await notebook())?.metadata, SAVED).toBe(JSON.stringify({ scratchpad: "Ojo al faro" }));
    expect((await notebook())?.summary).toBe("Acto uno");
    expect(await stamp()).toBe(before);
  });

  it("offers the novel's cast, shared characters included, and writes the scene's characters as JSON", async () => {
    const other = (await saveNovel({ title: "Otra novela" })).id;
    const own = await saveCharacter(novelId, { name: "Lira" });
    const shared = await saveCharacter(other, { name: "Brann", secondary_novels: JSON.stringify([novelId]) });
    await saveCharacter(other, { name: "Ajeno" });
    const id = await newChapter();
    const page = session.page;
    await page.getByRole("button", { name: "Agregar personaje" }).click();
    const picker = page.getByRole("listbox", { name: "Personajes disponibles" });
    await expect.poll(() => picker.getByRole("option").allTextContents()).toEqual(["LLira", "BBrann"]);
    await picker.getByRole("option", { name: /Brann/ }).click();
    await picker.getByRole("option", { name: /Lira/ }).click();
    await page.getByText("Todos los personajes están en escena").waitFor();
    await expect.poll(async () => (await session.sql<{ characters: string }>(`SELECT characters FROM chapters WHERE id = ${id}`))[0]?.characters, SAVED).toBe(
      JSON.stringify([shared.id, own.id]),
    );
  });
});

describe("versions", () => {
  it("takes a version, restores it over later text (saved like an edit) and deletes it", async () => {
    const id = await newChapter();
    const page = session.page;
    await typeAtEnd(page, "Primera versión del texto");
    await page.getByRole("button", { name: "Historial de Versiones" }).click();
    await page.getByRole("button", { name: "Crear Respaldo" }).click();
    await page.getByPlaceholder("Nombre para esta versión (opcional)...").fill("Borrador A");
    await page.getByRole("button", { name: "Guardar Versión" }).click();
    await page.getByText("Borrador A").waitFor();
    const snapshots = () => session.sql<{ note: string; content: string }>(`SELECT note, content FROM chapter_snapshots WHERE chapter_id = ${id}`);
    expect(await snapshots()).toEqual([{ note: "Borrador A", content: "<p>Primera versión del texto</p>" }]);

    await typeAtEnd(page, " y algo más");
    await expect.poll(async () => (await row(id)).content, SAVED).toBe("<p>Primera versión del texto y algo más</p>");
    await page.getByText("Borrador A").hover();
    await page.getByRole("button", { name: "Restaurar", exact: true }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Restaurar" }).click();
    expect(await editorHtml(page)).toBe("<p>Primera versión del texto</p>");
    await expect.poll(async () => (await row(id)).content, SAVED).toBe("<p>Primera versión del texto</p>");
    expect((await row(id)).word_count).toBe(4);

    await page.getByText("Borrador A").hover();
    await page.getByRole("button", { name: "Eliminar", exact: true }).click();
    await page.getByRole("dialog").getByRole("button", { name: "Eliminar" }).click();
    await page.getByText("No hay versiones.").waitFor();
    expect(await snapshots()).toEqual([]);
  });
});

describe("lexicon", () => {
  it("adds a word from the selection and marks it in the text, which stays as typed", async () => {
    await newChapter();
    const page = session.page;
    await typeAtEnd(page, "Llegaron a Vel'Thar al alba. vel'thar ardía.");
    await selectText(page, "Vel'Thar");
    await page.getByRole("button", { name: "Agregar selección al Lexicón" }).click();
    await page.getByText(`"Vel'Thar" agregada al lexicón`).waitFor();
    const words = await session.sql<{ word: string; type: string }>(`SELECT word, type FROM lexicon WHERE novel_id = ${novelId}`);
    expect(words).toEqual([{ word: "Vel'Thar", type: "fantasy" }]);
    await expect.poll(() => page.locator(".lexicon-word").allTextContents()).toEqual(["Vel'Thar", "vel'thar"]);
    expect(await page.locator(".lexicon-word").first().getAttribute("spellcheck")).toBe("false");
    expect(await editorHtml(page)).toBe("<p>Llegaron a Vel'Thar al alba. vel'thar ardía.</p>");
  });
});
