// Typing latency (key to screen) and the cost of a save in chapters of 20,000 and 100,000 words, with a
// short chapter of 1,000 words as the reference for what the browser itself costs here.
import { afterAll, beforeAll, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { openChapter } from "../e2e/editor/editorPage";
import { startHostSession, type HostSession } from "../e2e/novels/session";
import { chapterHtml } from "./benchLibrary";
import { ms, percentile } from "./support";

let session: HostSession;
let novelId: number;

beforeAll(async () => {
  session = await startHostSession();
  novelId = (await saveNovel({ title: "Banco de pruebas" })).id;
});
afterAll(async () => {
  await session?.close();
});

it.each([1_000, 20_000, 100_000])("chapter of %i words", async (words) => {
  const title = `Capítulo de ${words}`;
  await saveChapter(novelId, { title, content: chapterHtml(words), word_count: words, characters: "[]", metadata: "{}", order_index: 1 });
  const { page } = session;
  const opening = Date.now();
  await openChapter(page, session.baseUrl, novelId, title);
  const openMs = Date.now() - opening;

  await page.locator(".ProseMirror").click();
  await page.keyboard.press("Control+End");
  // Key to screen: from the key event to the first frame after the text changed.
  await page.evaluate(() => {
    const surface = document.querySelector(".ProseMirror") as HTMLElement;
    const samples: number[] = [];
    const longTasks: number[] = [];
    Object.assign(window, { __latency: samples, __longTasks: longTasks });
    new PerformanceObserver((list) => list.getEntries().forEach((entry) => longTasks.push(entry.duration))).observe({ type: "longtask" });
    surface.addEventListener(
      "keydown",
      (event) => {
        const start = event.timeStamp;
        const watcher = new MutationObserver(() => {
          watcher.disconnect();
          requestAnimationFrame(() => samples.push(performance.now() - start));
        });
        watcher.observe(surface, { childList: true, subtree: true, characterData: true });
      },
      { capture: true },
    );
  });
  await page.keyboard.type(" y el mar respondía con su canto antiguo".repeat(3), { delay: 40 });
  const latency = (await page.evaluate(() => (window as unknown as { __latency: number[] }).__latency)).sort((a, b) => a - b);

  // The save: the text taken from the editor, then its write through the bridge.
  await page.waitForTimeout(2500);
  const longTasks = await page.evaluate(() => (window as unknown as { __longTasks: number[] }).__longTasks);
  // What the first save after opening pays: every block serialised once (later saves redo changed blocks only).
  const serialise = await page.evaluate(() => {
    const editor = (document.querySelector(".ProseMirror") as HTMLElement & { editor: { getHTML(): string } }).editor;
    const start = performance.now();
    const html = editor.getHTML();
    return { ms: performance.now() - start, bytes: html.length };
  });
  const write = await page.evaluate(() =>
    performance
      .getEntriesByType("resource")
      .filter((entry) => entry.name.includes("/ipc/database/execute"))
      .map((entry) => entry.duration)
      .sort((a, b) => b - a)[0] ?? NaN,
  );
  console.log(
    `  editor ${words} words: open ${openMs} ms; key to screen median ${ms(percentile(latency, 0.5))}, ` +
      `p95 ${ms(percentile(latency, 0.95))}, max ${ms(latency.at(-1) ?? NaN)} (${latency.length} keys); ` +
      `main-thread tasks over 50 ms while typing and saving: ${longTasks.length}` +
      (longTasks.length > 0 ? ` (longest ${ms(Math.max(...longTasks))})` : "") +
      `; whole text serialised ${ms(serialise.ms)} for ${Math.round(serialise.bytes / 1024)} KiB, slowest write ${ms(write)}`,
  );
});
