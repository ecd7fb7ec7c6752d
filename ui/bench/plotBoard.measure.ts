// The plot board of a 300-chapter novel with 500 connections, in headless Chromium against `inkwarden
// serve`: time to the first drawn board, and frame times while a card is dragged and while the canvas is
// panned. Data is seeded through the bridge. Prints figures only.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, it } from "vitest";
import { getDb } from "@/data/getDb";
import { saveEdges } from "@/data/stores/plotEdges";
import type { BrowserSession } from "../e2e/support/browser";
import type { ServeInstance } from "../e2e/support/serve";
import { minMedianMax, openBenchBrowser, serveWithBridge, stopBench } from "./support";

const CHAPTERS = 300;
const CONNECTIONS = 500;
const RUNS = 5;
const MOVES = 60;

let server: ServeInstance;
let browser: BrowserSession;

async function seed(): Promise<number> {
  const db = await getDb();
  if (db === null) throw new Error("no database through the bridge");
  const { lastInsertId: novel } = await db.execute(
    `INSERT INTO novels (title, categories, tags, plotting_data) VALUES ('Tablero Grande', '[]', '[]', $1)`,
    [JSON.stringify({ nodes: [{ id: "note-1", type: "noteNode", position: { x: -400, y: 0 }, data: { content: "Idea" } }] })],
  );
  await db.execute(
    `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
     INSERT INTO chapters (novel_id, title, summary, characters, order_index, word_count, metadata, tension_level, arc_name)
     SELECT $1, 'Capítulo ' || i, 'La aprendiz descubre que los mapas que dibuja cambian el mundo, y alguien la sigue.',
            '[1,2]', i, 1500, '{}', 1 + i % 10, 'Arco ' || (i % 4) FROM n`,
    [novel, CHAPTERS],
  );
  const ids = (await db.select<{ id: number }>("SELECT id FROM chapters WHERE novel_id = $1 ORDER BY id", [novel])).map((row) => row.id);
  // Each connection joins a chapter to one a few places on, as a plot's threads do.
  const edges = Array.from({ length: CONNECTIONS }, (_, i) => {
    const from = ids[i % ids.length]!;
    const to = ids[(i % ids.length) + 1 + (i % 7)] ?? ids[0]!;
    return { id: `bench-${i}`, source: String(from), target: String(to), label: i % 3 === 0 ? "causa" : "", type: "custom", data: { color: "#3b82f6" } };
  });
  await saveEdges(novel, edges);
  return novel;
}

/** Milliseconds from the click on the board's view button until cards and connections are drawn. */
async function firstRender(page: Page, novel: number): Promise<number> {
  await page.goto("about:blank");
  await page.goto(`${server.baseUrl}/novelas/editor?id=${novel}`);
  const button = page.getByRole("button", { name: "Tablero de Trama" });
  await button.waitFor();
  await page.getByTestId("chapter-cards").waitFor();
  const start = await page.evaluate(() => performance.now());
  await button.click();
  const handle = await page.waitForFunction(
    () =>
      document.querySelectorAll('[data-testid="board-chapter"]').length > 0 &&
      document.querySelectorAll('[data-testid="board-connection"]').length > 0 &&
      performance.now(),
    undefined,
    { polling: "raf", timeout: 120_000 },
  );
  return Number(await handle.jsonValue()) - start;
}

/** The longest and the median time between animation frames while the mouse drags from one point to another. */
async function framesWhileDragging(page: Page, from: { x: number; y: number }, to: { x: number; y: number }): Promise<number[]> {
  await page.evaluate(() => {
    const w = window as unknown as { frames_: number[]; stopFrames: boolean };
    w.frames_ = [];
    w.stopFrames = false;
    let last = performance.now();
    const tick = (now: number) => {
      w.frames_.push(now - last);
      last = now;
      if (!w.stopFrames) requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= MOVES; i++) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / MOVES, from.y + ((to.y - from.y) * i) / MOVES);
  }
  await page.mouse.up();
  const frames = await page.evaluate(() => {
    const w = window as unknown as { frames_: number[]; stopFrames: boolean };
    w.stopFrames = true;
    return w.frames_.slice(1);
  });
  return frames.sort((a, b) => a - b);
}

function summary(label: string, values: number[]): string {
  return `${label}: ${minMedianMax(values)}`;
}

function frameSummary(label: string, runs: number[][]): string {
  const longest = runs.map((frames) => frames.at(-1) ?? NaN);
  const medians = runs.map((frames) => frames[Math.floor(frames.length / 2)] ?? NaN);
  const over50 = runs.reduce((sum, frames) => sum + frames.filter((ms) => ms > 50).length, 0);
  const frames = runs.reduce((sum, list) => sum + list.length, 0);
  return (
    `${label}: longest frame per run ${longest.map((ms) => ms.toFixed(0)).join(", ")} ms; ` +
    `median frame ${Math.max(...medians).toFixed(1)} ms at most; ${over50} of ${frames} frames over 50 ms (${RUNS} runs)`
  );
}

beforeAll(async () => {
  server = await serveWithBridge();
  browser = await openBenchBrowser(server, { width: 1280, height: 1000 });
}, 180_000);

afterAll(() => stopBench(server, browser));

it("measures the plot board", async () => {
  const novel = await seed();
  const { page } = browser;
  await firstRender(page, novel); // warm-up
  const renders: number[] = [];
  for (let i = 0; i < RUNS; i++) renders.push(await firstRender(page, novel));

  const board = page.getByTestId("plot-board");
  await board.evaluate((element) => element.scrollIntoView({ block: "end" }));
  // Close enough to read the cards, as a writer works.
  for (let i = 0; i < 4; i++) await board.getByRole("button", { name: "Acercar" }).click();
  await page.waitForTimeout(500);
  const drags: number[][] = [];
  const pans: number[][] = [];
  for (let i = 0; i < RUNS; i++) {
    const card = board.getByTestId("board-chapter").nth(i % 3);
    const cardBox = (await card.boundingBox())!;
    const from = { x: cardBox.x + cardBox.width / 2, y: cardBox.y + cardBox.height / 2 };
    drags.push(await framesWhileDragging(page, from, { x: from.x + 200, y: from.y + 150 }));
    // Panning: a press on the empty canvas between the first two columns of cards, dragged across.
    const pane = await page.evaluate(() => {
      const viewport = document.querySelector<HTMLElement>(".react-flow__viewport")!;
      const [x, y, zoom] = viewport.style.transform.match(/-?[\d.]+/g)!.map(Number) as [number, number, number];
      const origin = viewport.parentElement!.getBoundingClientRect();
      return { x: origin.x + x + 340 * zoom, y: origin.y + origin.height - 60 };
    });
    // Back and forth, so the cards stay in view for the next run.
    const way = i % 2 === 0 ? 1 : -1;
    pans.push(await framesWhileDragging(page, pane, { x: pane.x + way * 200, y: pane.y - way * 400 }));
  }
  const drawn = await board.locator(".react-flow__node").count();
  const lines = [
    summary(`plot board, ${CHAPTERS} chapters and ${CONNECTIONS} connections, from the view button to the first drawn board`, renders),
    frameSummary("plot board, dragging a card", drags),
    frameSummary("plot board, panning", pans),
    `plot board, items drawn at the working zoom: ${drawn} of ${CHAPTERS + 1}`,
  ];
  for (const line of lines) console.log(`  ${line}`);
}, 600_000);
