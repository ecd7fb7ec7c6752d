// The world connection graph on the largest world of the L library (INKWARDEN_BENCH_LIBRARY: its
// database.json): the layered layout alone, opening the graph until its nodes are drawn, and frame times
// while panning, in headless Chromium against `inkwarden serve`. Prints figures only.
import { readFile } from "node:fs/promises";
import { afterAll, beforeAll, it } from "vitest";
import { getDb } from "@/data/getDb";
import { entityNodes, layoutPositions, type GraphInput } from "@/world/graph/graphRules";
import type { BrowserSession } from "../e2e/support/browser";
import type { ServeInstance } from "../e2e/support/serve";
import { ms, openBenchBrowser, percentile, serveWithBridge, stopBench } from "./support";

type Row = Record<string, unknown>;

/** The tables the graph draws, with the column that names their rows. */
const TABLES = [
  ["characters", "name", "characters"],
  ["locations", "name", "locations"],
  ["factions", "name", "factions"],
  ["magic_systems", "name", "magicSystems"],
  ["timeline_events", "title", "timelineEvents"],
  ["items", "name", "items"],
] as const;
const CHUNK = 500;
const RUNS = 3;

let server: ServeInstance;
let browser: BrowserSession;

async function insertRows(table: string, columns: readonly string[], rows: readonly Row[]): Promise<void> {
  const db = await getDb();
  if (db === null) throw new Error("no database through the bridge");
  const picked = columns.map((column) => `json_extract(value, '$.${column}')`).join(", ");
  for (let start = 0; start < rows.length; start += CHUNK) {
    const chunk = rows.slice(start, start + CHUNK).map((row) => Object.fromEntries(columns.map((column) => [column, row[column] ?? null])));
    await db.execute(`INSERT INTO ${table} (${columns.join(", ")}) SELECT ${picked} FROM json_each($1) WHERE true`, [JSON.stringify(chunk)]);
  }
}

/** Loads the saga with the most entities: its novels and the rows the graph draws. */
async function seedLargestWorld(library: Record<string, Row[]>): Promise<{ saga: string; input: GraphInput }> {
  const novels = library.novels ?? [];
  const sagas = [...new Set(novels.map((novel) => novel.saga).filter((saga): saga is string => typeof saga === "string" && saga !== ""))];
  const booksOf = (saga: string) => new Set(novels.filter((novel) => novel.saga === saga).map((novel) => Number(novel.id)));
  const size = (saga: string) => TABLES.reduce((sum, [table]) => sum + (library[table] ?? []).filter((row) => booksOf(saga).has(Number(row.novel_id))).length, 0);
  const saga = sagas.sort((a, b) => size(b) - size(a))[0];
  if (saga === undefined) throw new Error("the library has no saga");
  const books = booksOf(saga);
  await insertRows("novels", ["id", "title", "saga", "categories", "tags", "status", "metadata"], novels.filter((novel) => books.has(Number(novel.id))));
  const input = { characters: [], locations: [], factions: [], magicSystems: [], timelineEvents: [], items: [] } as Record<string, Row[]>;
  for (const [table, name, list] of TABLES) {
    const rows = (library[table] ?? []).filter((row) => books.has(Number(row.novel_id)));
    await insertRows(table, ["id", "novel_id", name, "metadata", "secondary_novels"], rows);
    input[list] = rows;
  }
  return { saga, input: input as unknown as GraphInput };
}

function spread(times: number[]): string {
  const sorted = [...times].sort((a, b) => a - b);
  return `min ${ms(sorted[0] ?? NaN)}, median ${ms(percentile(sorted, 0.5))}, p95 ${ms(percentile(sorted, 0.95))}, max ${ms(sorted.at(-1) ?? NaN)}`;
}

beforeAll(async () => {
  server = await serveWithBridge();
  browser = await openBenchBrowser(server);
}, 180_000);

afterAll(() => stopBench(server, browser));

it("measures the graph of the largest world", async () => {
  const path = process.env.INKWARDEN_BENCH_LIBRARY;
  if (path === undefined) throw new Error("INKWARDEN_BENCH_LIBRARY is not set");
  const library = JSON.parse(await readFile(path, "utf8")) as Record<string, Row[]>;
  const { saga, input } = await seedLargestWorld(library);
  const ids = entityNodes(input).map((node) => node.id);
  const lines: string[] = [`graph of "${saga}": ${ids.length} nodes`];

  const layoutTimes: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    layoutPositions(ids, []);
    layoutTimes.push(performance.now() - start);
  }
  lines.push(`layered layout of every node (Node.js): ${spread(layoutTimes)} (${RUNS} runs)`);

  const { page } = browser;
  const openTimes: number[] = [];
  const frames: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    await page.goto(`${server.baseUrl}/worldbuilding`);
    await page.getByTestId("world-card").filter({ hasText: saga }).click();
    await page.getByTestId("category-map").waitFor();
    const start = await page.evaluate(() => performance.now());
    await page.getByTestId("category-map").click();
    const drawn = await page.waitForFunction(() => document.querySelectorAll(".react-flow__node").length > 0 && performance.now(), undefined, { polling: "raf", timeout: 300_000 });
    openTimes.push(Number(await drawn.jsonValue()) - start);

    // Pan with the right button across the canvas while every frame's time is recorded.
    const pane = (await page.locator(".react-flow__pane").boundingBox())!;
    await page.evaluate(() => {
      const times: number[] = [];
      (window as unknown as { frameTimes: number[] }).frameTimes = times;
      let last = performance.now();
      const tick = (now: number) => {
        times.push(now - last);
        last = now;
        if (times.length < 100_000) requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
    const centre = { x: pane.x + pane.width / 2, y: pane.y + pane.height / 2 };
    await page.mouse.move(centre.x, centre.y);
    await page.mouse.down({ button: "right" });
    for (let step = 0; step < 4; step++) {
      await page.mouse.move(centre.x - 300, centre.y - 250, { steps: 30 });
      await page.mouse.move(centre.x + 300, centre.y + 250, { steps: 30 });
    }
    await page.mouse.up({ button: "right" });
    frames.push(...(await page.evaluate(() => (window as unknown as { frameTimes: number[] }).frameTimes.splice(0).slice(1))));
  }
  lines.push(`opening the graph until its nodes are drawn: ${spread(openTimes)} (${RUNS} runs)`);
  lines.push(`frame times while panning: ${spread(frames)} (${frames.length} frames)`);
  const drawnNodes = await page.locator(".react-flow__node").count();
  lines.push(`nodes in the document after panning: ${drawnNodes} of ${ids.length} (only what is in view is drawn)`);
  for (const line of lines) console.log(`  graph ${line}`);
}, 900_000);
