// The locations of the L library (10 novels, 1,000 locations) as one world, in headless Chromium against
// `inkwarden serve`: the list's first cards, a filter keystroke, and the location sheet's world map in a
// world whose every location has a pin. The library comes from ../shared/bench/gen-library
// (INKWARDEN_BENCH_LIBRARY: its database.json); rows are seeded through the bridge. Prints figures only.
import { readFile } from "node:fs/promises";
import { afterAll, beforeAll, it } from "vitest";
import { getDb } from "@/data/getDb";
import type { SqlStatement } from "@/data/database";
import { setNovelMetadataEntry } from "@/data/stores/novels";
import type { BrowserSession } from "../e2e/support/browser";
import type { ServeInstance } from "../e2e/support/serve";
import { figures, openBenchBrowser, serveWithBridge, stopBench } from "./support";

const WORLD = "Biblioteca L";

let server: ServeInstance;
let browser: BrowserSession;

interface Library {
  novels: Array<{ id: number; title: string }>;
  locations: Array<Record<string, unknown> & { id: number; novel_id: number; metadata: string | null }>;
}

/** The library's novels (all in one saga, so that one world holds every location) and its located locations. */
async function seed(library: Library): Promise<number> {
  const db = await getDb();
  if (db === null) throw new Error("no database through the bridge");
  const statements: SqlStatement[] = library.novels.map((novel) => ({
    sql: "INSERT INTO novels (id, title, saga, categories, tags) VALUES ($1, $2, $3, '[]', '[]')",
    values: [novel.id, novel.title, WORLD],
  }));
  library.locations.forEach((location, index) => {
    const metadata = JSON.parse(location.metadata ?? "{}") as { geography?: Record<string, unknown> };
    // Every location has a pin somewhere on the map.
    metadata.geography = { ...metadata.geography, map_x: 5 + ((index * 37) % 90), map_y: 5 + ((index * 53) % 90) };
    statements.push({
      sql: "INSERT INTO locations (novel_id, name, type, description, image, parent_id, metadata, secondary_novels) VALUES ($1, $2, $3, $4, $5, $6, $7, $8)",
      values: [location.novel_id, String(location.name), String(location.type ?? ""), String(location.description ?? ""), null, null, JSON.stringify(metadata), String(location.secondary_novels ?? "[]")],
    });
  });
  await db.transaction(statements);
  return library.locations.length;
}

/** A 2,000 × 1,200 world map drawn by the page, kept inline on the first novel. */
async function seedMap(firstNovel: number): Promise<void> {
  const map = await browser.page.evaluate(() => {
    const canvas = document.createElement("canvas");
    canvas.width = 2000;
    canvas.height = 1200;
    const context = canvas.getContext("2d")!;
    for (let i = 0; i < 400; i++) {
      context.fillStyle = `hsl(${(i * 47) % 360} 40% ${20 + (i % 30)}%)`;
      context.fillRect((i * 97) % 2000, (i * 61) % 1200, 140, 90);
    }
    return canvas.toDataURL("image/png");
  });
  await setNovelMetadataEntry(firstNovel, "world_map", map);
}

/** Milliseconds from running `start` in the page until `done` holds in a frame. */
async function timed(start: string, done: string): Promise<number> {
  const { page } = browser;
  await page.evaluate(`window.__benchStart = performance.now(); ${start}`);
  const handle = await page.waitForFunction(`(${done}) && performance.now() - window.__benchStart`, undefined, { polling: "raf", timeout: 120_000 });
  return Number(await handle.jsonValue());
}

beforeAll(async () => {
  server = await serveWithBridge();
  browser = await openBenchBrowser(server);
}, 180_000);

afterAll(() => stopBench(server, browser));

it("measures the world's location list and map", async () => {
  const path = process.env.INKWARDEN_BENCH_LIBRARY;
  if (path === undefined) throw new Error("INKWARDEN_BENCH_LIBRARY must name the L library's database.json");
  const library = JSON.parse(await readFile(path, "utf8")) as Library;
  const count = await seed(library);
  await seedMap(library.novels[0]!.id);
  const { page } = browser;
  await page.goto(`${server.baseUrl}/worldbuilding`);
  await page.getByTestId("world-card").filter({ hasText: WORLD }).click();
  await page.getByTestId("category-locations").waitFor();

  const cards = `document.querySelectorAll('[data-testid="entity-grid"][data-entries="${count}"] [data-testid="entity-card"]').length >= 3`;
  const lines = [
    await figures(`world list of ${count} locations, from the category card to its first cards`, async () => {
      if (await page.getByRole("button", { name: "Volver al hub" }).isVisible()) {
        await page.getByRole("button", { name: "Volver al hub" }).click();
      }
      await page.getByTestId("category-locations").waitFor();
      return timed(`document.querySelector('[data-testid="category-locations"]').click()`, cards);
    }),
  ];

  // A letter typed into the search until only matching cards are drawn, then the field is emptied again.
  const search = page.getByRole("searchbox", { name: "Buscar reino, sector, ciudad..." });
  const onlyMatching = (letters: string) =>
    `(() => { const names = [...document.querySelectorAll('[data-testid="entity-card"]')].map((card) => card.getAttribute('aria-label').toLowerCase());
      return names.length > 0 && names.length < 60 && names.every((name) => name.includes('${letters}')); })()`;
  lines.push(
    await figures("filter keystroke over the 1,000 locations, until only matching cards are drawn", async () => {
      await search.fill("");
      await page.waitForFunction(cards, undefined, { polling: "raf" });
      await search.focus();
      await page.evaluate(() => {
        document.addEventListener("keydown", () => ((window as unknown as { __benchStart: number }).__benchStart = performance.now()), { once: true, capture: true });
      });
      await search.pressSequentially("rr");
      const handle = await page.waitForFunction(`${onlyMatching("rr")} && performance.now() - window.__benchStart`, undefined, { polling: "raf" });
      return Number(await handle.jsonValue());
    }),
  );
  await search.fill("");

  // The map tab of one location, in a world where every location has a pin.
  const sheet = page.getByRole("dialog", { name: "Ficha de ubicación" });
  const mapDrawn = `(() => { const img = document.querySelector('[data-testid="world-map"] img'); return img !== null && img.complete && img.naturalWidth > 0 && document.querySelector('[data-testid="map-marker"]') !== null; })()`;
  lines.push(
    await figures("location sheet, from the Geografía tab to the world map with the pin drawn", async () => {
      if (!(await sheet.isVisible())) await page.getByTestId("entity-card").first().click();
      await sheet.getByRole("tab", { name: "Resumen" }).click();
      return timed(`[...document.querySelectorAll('[role="tab"]')].find((tab) => tab.textContent.includes('Geografía')).click()`, mapDrawn);
    }),
  );
  const map = sheet.getByTestId("world-map");
  await map.scrollIntoViewIfNeeded();
  const box = (await map.boundingBox())!;
  lines.push(
    await figures("map pan: one drag step until the map layer has moved", async () => {
      const layer = sheet.getByTestId("world-map-layer");
      const before = await layer.evaluate((element) => element.style.transform);
      await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
      await page.mouse.down();
      const elapsed = await (async () => {
        await page.evaluate(() => ((window as unknown as { __benchStart: number }).__benchStart = performance.now()));
        await page.mouse.move(box.x + box.width / 2 + 40, box.y + box.height / 2 + 20);
        const handle = await page.waitForFunction(
          (previous) => document.querySelector<HTMLElement>('[data-testid="world-map-layer"]')!.style.transform !== previous && performance.now() - (window as unknown as { __benchStart: number }).__benchStart,
          before,
          { polling: "raf" },
        );
        return Number(await handle.jsonValue());
      })();
      await page.mouse.up();
      return elapsed;
    }),
  );
  for (const line of lines) console.log(`  ${line}`);
}, 600_000);
