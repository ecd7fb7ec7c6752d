// The character screens on the L library (10 novels, 3,000 characters), in headless Chromium against
// `inkwarden serve`: the dashboard and the characters page (first render, a search keystroke), the sheet
// of a character with 30 relationships, and the relationship map's layout. Prints figures only.
import { afterAll, beforeAll, it } from "vitest";
import { characterNode, relationshipGraph, type MapCharacter } from "@/characters/relationships/relationshipRules";
import { layeredPositions } from "@/characters/relationships/mapLayout";
import { readCharacterMetadata } from "@/data/characterMetadata";
import { getDb } from "@/data/getDb";
import { getCharacters, getCharactersWithNovels } from "@/data/stores/characters";
import type { BrowserSession } from "../e2e/support/browser";
import { generatedLibrary, loadLibrary } from "../e2e/support/library";
import type { ServeInstance } from "../e2e/support/serve";
import { figures, openBenchBrowser, serveWithBridge, stopBench } from "./support";

const RELATIONSHIPS = 30;

let server: ServeInstance;
let browser: BrowserSession;

/** Milliseconds from the start of a navigation until the selector matches. */
async function navigationUntil(path: string, selector: string): Promise<number> {
  const { page } = browser;
  await page.goto("about:blank");
  await page.goto(`${server.baseUrl}${path}`, { waitUntil: "commit" });
  return until(selector);
}

async function until(selector: string, start?: number): Promise<number> {
  const handle = await browser.page.waitForFunction((s) => document.querySelector(s) !== null && performance.now(), selector, { polling: "raf", timeout: 120_000 });
  return Number(await handle.jsonValue()) - (start ?? 0);
}

beforeAll(async () => {
  const [started, library] = await Promise.all([serveWithBridge(), generatedLibrary("L")]);
  server = started;
  const db = await getDb();
  if (db === null) throw new Error("no database through the bridge");
  await loadLibrary(db, library);
  browser = await openBenchBrowser(server);
}, 600_000);

afterAll(() => stopBench(server, browser));

it("measures the character screens on the L library", async () => {
  const db = await getDb();
  if (db === null) throw new Error("no database");
  // The busiest character gets 30 relationships with others of its novel.
  const [{ novel_id: novelId }] = (await db.select<{ novel_id: number }>("SELECT novel_id FROM characters GROUP BY novel_id ORDER BY COUNT(*) DESC LIMIT 1")) as [{ novel_id: number }];
  const cast = await getCharacters(novelId);
  const [hero, ...others] = cast;
  if (hero === undefined) throw new Error("no character");
  const relationships = others.slice(0, RELATIONSHIPS).map((other, i) => ({ targetId: `character-${other.id}`, type: ["Amistad", "Enemistad", "Familia", "Romance"][i % 4]!, description: "" }));
  const metadata = { ...readCharacterMetadata(hero.metadata).metadata, relationships };
  await db.execute("UPDATE characters SET metadata = $2, updated_at = '2999-01-01 00:00:00' WHERE id = $1", [hero.id, JSON.stringify(metadata)]);
  const [{ count: total }] = (await db.select<{ count: number }>("SELECT COUNT(*) AS count FROM characters")) as [{ count: number }];

  // A letter that narrows the list without emptying it.
  const listed = await getCharactersWithNovels();
  const haystacks = listed.map((c) => [c.name, c.role, c.novel_title].join(" ").toLowerCase());
  const letter = [..."zxqkjywvhfg"].find((l) => {
    const found = haystacks.filter((text) => text.includes(l)).length;
    return found > 0 && found < listed.length;
  }) ?? "e";

  const { page } = browser;
  const lines = [
    await figures(`dashboard (${total} characters), first render`, () => navigationUntil("/", '[data-testid="writing-chart"]')),
    await figures(`characters page (${total} characters), first render`, () => navigationUntil("/personajes", '[data-testid="character-grid"] [data-testid="character-card"]')),
    await figures(`characters page, a search keystroke ("${letter}") until the list is drawn again`, async () => {
      await navigationUntil("/personajes", '[data-testid="character-grid"] [data-testid="character-card"]');
      const box = 'input[aria-label="Buscar personajes"]';
      await page.fill(box, "");
      const before = await page.getAttribute('[data-testid="character-grid"]', "data-entries");
      const start = await page.evaluate(() => performance.now());
      await page.type(box, letter);
      const handle = await page.waitForFunction(
        (previous) => {
          const grid = document.querySelector('[data-testid="character-grid"]');
          return grid !== null && grid.getAttribute("data-entries") !== previous && grid.querySelector('[data-testid="character-card"]') !== null && performance.now();
        },
        before,
        { polling: "raf", timeout: 60_000 },
      );
      return Number(await handle.jsonValue()) - start;
    }),
    await figures(`sheet of a character with ${RELATIONSHIPS} relationships, from the click until it shows`, async () => {
      await navigationUntil("/personajes", '[data-testid="character-grid"] [data-testid="character-card"]');
      const start = await page.evaluate(() => performance.now());
      await page.getByRole("button", { name: hero.name, exact: true }).first().click();
      return until('[role="dialog"][aria-label="Ficha de personaje"] [data-testid="completeness"]', start);
    }),
    await figures(`relationship map of that character (${RELATIONSHIPS} relationships), from the tab until its nodes show`, async () => {
      const tab = page.getByRole("tab", { name: "Resumen" });
      await tab.click();
      const start = await page.evaluate(() => performance.now());
      await page.getByRole("tab", { name: "Relaciones" }).click();
      await page.waitForFunction((n) => document.querySelectorAll('[data-testid="map-node"]').length >= n && performance.now(), RELATIONSHIPS + 1, { polling: "raf", timeout: 60_000 });
      return (await page.evaluate(() => performance.now())) - start;
    }),
  ];

  // The layout alone, in Node, on the same graph.
  const characters: MapCharacter[] = cast.map((row) => ({
    id: row.id,
    name: row.name,
    relationships: row.id === hero.id ? relationships : readCharacterMetadata(row.metadata).metadata.relationships,
  }));
  const graph = relationshipGraph(hero.id, characters);
  lines.push(
    await figures(`map layout (${graph.nodes.length} nodes, ${graph.edges.length} edges), graph and dagre`, async () => {
      const start = performance.now();
      const rebuilt = relationshipGraph(hero.id, characters);
      layeredPositions(rebuilt.nodes.map((node) => characterNode(node.id)), rebuilt.edges);
      return performance.now() - start;
    }),
  );
  for (const line of lines) console.log(`  ${line}`);
}, 900_000);
