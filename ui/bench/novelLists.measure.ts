// Navigation to a rendered library of 1,000 novels and to a rendered chapter list of 300 chapters, in
// headless Chromium against `inkwarden serve`. Data is seeded through the bridge. Prints figures only.
import { afterAll, beforeAll, it } from "vitest";
import { getDb } from "@/data/getDb";
import type { BrowserSession } from "../e2e/support/browser";
import type { ServeInstance } from "../e2e/support/serve";
import { figures, openBenchBrowser, serveWithBridge, stopBench } from "./support";

const NOVELS = 1000;
const CHAPTERS_PER_NOVEL = 3;
const BIG_NOVEL_CHAPTERS = 300;
const WORDS_PER_CHAPTER = 1500;

let server: ServeInstance;
let browser: BrowserSession;

// About 1,500 words of the editor's HTML: paragraphs of 75 words.
const paragraph = `<p>${Array.from({ length: 75 }, (_, i) => ["la", "torre", "de", "sal", "—dijo", "Elena—", "se", "alzaba", "sobre", "el", "mar"][i % 11]).join(" ")}</p>`;
const chapterHtml = paragraph.repeat(WORDS_PER_CHAPTER / 75);

async function seed(): Promise<number> {
  const db = await getDb();
  if (db === null) throw new Error("no database through the bridge");
  // One statement per table: a recursive counter makes the rows inside SQLite.
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
     INSERT INTO novels (title, description, categories, tags, saga)
     SELECT 'Novela ' || i, 'Una historia número ' || i, '["Fantasía","Drama"]', '[]', CASE WHEN i % 5 = 0 THEN 'Saga ' || (i % 7) END FROM n`,
    [NOVELS],
  );
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < $1 - 1)
     INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata)
     SELECT novels.id, 'Capítulo ' || (n.i + 1), '<p>Breve.</p>', '[]', n.i + 1, 1 + n.i, '{}' FROM novels, n`,
    [CHAPTERS_PER_NOVEL],
  );
  const { lastInsertId: big } = await db.execute("INSERT INTO novels (title, categories, tags) VALUES ('Saga Larga', '[]', '[]')");
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
     INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata)
     SELECT $1, 'Capítulo ' || i, $3, '[]', i, $4, '{}' FROM n`,
    [big, BIG_NOVEL_CHAPTERS, chapterHtml, WORDS_PER_CHAPTER],
  );
  return big;
}

/** Milliseconds from the start of the navigation until `count` elements match the selector. */
async function navigationToRendered(url: string, selector: string, count: number): Promise<number> {
  const { page } = browser;
  await page.goto("about:blank");
  await page.goto(url, { waitUntil: "commit" });
  return untilDrawn(selector, count);
}

async function untilDrawn(selector: string, count: number): Promise<number> {
  const handle = await browser.page.waitForFunction(
    ({ selector, count }) => document.querySelectorAll(selector).length >= count && performance.now(),
    { selector, count },
    { polling: "raf", timeout: 120_000 },
  );
  return Number(await handle.jsonValue());
}

/** Milliseconds from a jump to the end of the page until the last row is drawn. */
async function jumpToEnd(selector: string): Promise<number> {
  const { page } = browser;
  const start = await page.evaluate(() => {
    window.scrollTo(0, document.documentElement.scrollHeight);
    return performance.now();
  });
  return (await untilDrawn(selector, 1)) - start;
}

beforeAll(async () => {
  server = await serveWithBridge();
  browser = await openBenchBrowser(server);
}, 180_000);

afterAll(() => stopBench(server, browser));

it("measures the library and the chapter list", async () => {
  const big = await seed();
  // The library draws the rows in view: "rendered" is the full list loaded and its first rows of cards drawn.
  const loadedLibrary = `[data-testid="novel-grid"][data-entries="${NOVELS + 1}"] [data-testid="novel-card"]`;
  const loadedChapters = `[data-testid="chapter-cards"][data-entries="${BIG_NOVEL_CHAPTERS}"] [data-testid="chapter-card"]`;
  const lines = [
    await figures(`library of ${NOVELS + 1} novels (${NOVELS * CHAPTERS_PER_NOVEL + BIG_NOVEL_CHAPTERS} chapters), first rows drawn`, () =>
      navigationToRendered(`${server.baseUrl}/novelas`, loadedLibrary, 4),
    ),
    await figures("library, jump to the end until its last row is drawn", async () => {
      await navigationToRendered(`${server.baseUrl}/novelas`, loadedLibrary, 4);
      return jumpToEnd('[data-testid="new-work-tile"]');
    }),
    await figures(`chapter list of ${BIG_NOVEL_CHAPTERS} chapters (~${WORDS_PER_CHAPTER} words each), first rows drawn`, () =>
      navigationToRendered(`${server.baseUrl}/novelas/editor?id=${big}`, loadedChapters, 3),
    ),
    await figures("chapter list, jump to the end until its last chapter is drawn", async () => {
      await navigationToRendered(`${server.baseUrl}/novelas/editor?id=${big}`, loadedChapters, 3);
      return jumpToEnd(`[data-testid="chapter-card"][data-order-index="${BIG_NOVEL_CHAPTERS}"]`);
    }),
  ];
  for (const line of lines) console.log(`  ${line}`);
}, 600_000);
