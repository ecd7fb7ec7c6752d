// Where typed text lands: the caret stays after each letter, on a slow page, across saves and in long chapters.
import { spawn } from "node:child_process";
import { availableParallelism } from "node:os";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";
import { editorHtml, openChapter, typeAtEnd } from "./editorPage";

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

async function newChapter(content = ""): Promise<number> {
  chapters += 1;
  const title = `Capítulo ${chapters}`;
  const chapter = await saveChapter(novelId, { title, content, characters: "[]", metadata: "{}", order_index: chapters });
  await openChapter(session.page, session.baseUrl, novelId, title);
  return chapter.id;
}

async function savedContent(id: number): Promise<string> {
  const [found] = await session.sql<{ content: string }>(`SELECT content FROM chapters WHERE id = ${id}`);
  return found?.content ?? "";
}

/**
 * A loaded machine while `run` goes on: the page's main thread six times slower, and a busy process
 * on each core, so keys follow each other with no frame drawn between them.
 */
async function onLoadedMachine(run: () => Promise<void>): Promise<void> {
  const busy = Array.from({ length: availableParallelism() }, () => spawn(process.execPath, ["-e", "for (;;) {}"], { stdio: "ignore" }));
  const cdp = await session.page.context().newCDPSession(session.page);
  try {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 6 });
    await run();
  } finally {
    for (const child of busy) child.kill("SIGKILL");
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await cdp.detach();
  }
}

const paragraphs = [
  "Era una noche oscura.",
  "El faro — apagado — callaba.",
  "Lira subió despacio la escalera.",
  "Nadie la esperaba allá arriba.",
  "El mar respondía con su canto.",
  "Amanecía sin prisa sobre las rocas.",
  "Nadie habló durante el desayuno.",
  "La lluvia volvió al caer la tarde.",
  "Así terminó el primer día.",
];
const html = (texts: string[]) => texts.map((text) => `<p>${text}</p>`).join("");

describe("where typed text lands", () => {
  it("keeps the caret after the first letter of a paragraph the page has not drawn yet", async () => {
    await newChapter();
    await typeAtEnd(session.page, "Era una noche oscura.");
    // Enter and the next letter in one go, before any frame: the new paragraph is not laid out yet.
    await session.page.locator(".ProseMirror").evaluate((element) => {
      element.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", keyCode: 13, bubbles: true, cancelable: true }));
      document.execCommand("insertText", false, "E");
    });
    await session.page.keyboard.type("l faro");
    expect(await editorHtml(session.page)).toBe("<p>Era una noche oscura.</p><p>El faro</p>");
  });

  it("keeps each paragraph in order when typed without pauses on a loaded machine, before and after a save", async () => {
    const id = await newChapter();
    await onLoadedMachine(async () => {
      await typeAtEnd(session.page, paragraphs[0] ?? "");
      for (const [index, paragraph] of paragraphs.slice(1).entries()) {
        // One pause, which lets a save start: the paragraphs after it are typed while it ends.
        if (index === 5) await session.page.waitForTimeout(1100);
        await session.page.keyboard.press("Enter");
        await session.page.keyboard.type(paragraph);
      }
    });
    expect(await editorHtml(session.page)).toBe(html(paragraphs));
    await expect.poll(() => savedContent(id), { timeout: 8000 }).toBe(html(paragraphs));
  }, 120_000);

  it("types at the very end of a long chapter after Ctrl+End, and at the very start after Ctrl+Home", async () => {
    const long = Array.from({ length: 600 }, (_, i) => `Párrafo ${i + 1}: el viento soplaba sobre las rocas.`);
    await newChapter(html(long));
    await session.page.locator(".ProseMirror p").first().click();
    await session.page.keyboard.press("Control+End");
    await session.page.keyboard.type(" Fin.");
    await session.page.keyboard.press("Control+Home");
    await session.page.keyboard.type("Inicio. ");
    const expected = [...long];
    expected[0] = `Inicio. ${expected[0]}`;
    expected[599] = `${expected[599]} Fin.`;
    expect(await editorHtml(session.page)).toBe(html(expected));
  });
});
