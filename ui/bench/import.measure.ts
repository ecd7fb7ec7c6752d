// "Importar Manuscrito" in headless Chromium against `inkwarden serve`: the M novel (240,000 words, 60
// chapters) as Markdown and as Word (made by pandoc from that Markdown), from the file chosen to the preview
// shown and to the chapters stored; and a 500,000-word Markdown novel, with the longest task the page ran
// meanwhile (the window freezes for as long as one task runs). Needs ../shared/bench; pandoc for the DOCX.
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, it } from "vitest";
import type { BrowserSession } from "../e2e/support/browser";
import type { ServeInstance } from "../e2e/support/serve";
import { minMedianMax, openBenchBrowser, serveWithBridge, stopBench } from "./support";

const kit = process.env.INKWARDEN_BENCH_KIT ?? join(process.cwd(), "../../shared/bench");
const RUNS = 3;
const BIG_WORDS = 500_000;

let server: ServeInstance;
let browser: BrowserSession;
let dir: string;

beforeAll(async () => {
  server = await serveWithBridge();
  browser = await openBenchBrowser(server);
  dir = mkdtempSync(join(tmpdir(), "inkwarden-import-bench-"));
});
afterAll(async () => {
  await stopBench(server, browser);
  rmSync(dir, { recursive: true, force: true });
});

interface Run {
  preview: number;
  stored: number;
  longestTask: number;
}

/** One import through the library's dialog; times in milliseconds from the file being chosen. */
async function importOnce(name: string, bytes: Buffer, mimeType: string): Promise<Run> {
  const { page } = browser;
  await page.goto(`${server.baseUrl}/novelas`);
  await page.getByRole("button", { name: "Importar Manuscrito" }).click();
  await page.getByRole("button", { name: "Elegir archivo" }).waitFor();
  await page.evaluate(() => {
    const w = window as unknown as { __longest: number };
    w.__longest = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) w.__longest = Math.max(w.__longest, entry.duration);
    }).observe({ type: "longtask" });
  });
  const started = Date.now();
  await page.getByTestId("import-file").setInputFiles({ name, mimeType, buffer: bytes });
  await page.getByTestId("import-totals").waitFor({ timeout: 300_000 });
  const preview = Date.now() - started;
  const longestTask = await page.evaluate(() => (window as unknown as { __longest: number }).__longest);
  await page.getByRole("button", { name: /^Importar \d/ }).click();
  await page.waitForURL(/\/novelas\/editor\?id=\d+/, { timeout: 300_000 });
  return { preview, stored: Date.now() - started, longestTask };
}

async function report(label: string, name: string, bytes: Buffer, mimeType: string, runs: number): Promise<void> {
  const results: Run[] = [];
  for (let i = 0; i < runs; i += 1) results.push(await importOnce(name, bytes, mimeType));
  console.log(`  import ${label}: preview ${minMedianMax(results.map((r) => r.preview))}; stored ${minMedianMax(results.map((r) => r.stored))}; longest task ${minMedianMax(results.map((r) => r.longestTask))} (${runs} runs)`);
}

function words(text: string): number {
  return text.split(/\s+/).filter(Boolean).length;
}

it("imports the M novel and a 500,000-word novel", async () => {
  const markdown = join(dir, "novel.md");
  execFileSync("python3", [join(kit, "gen-library"), "--size", "M", "--out", join(dir, "library.zip"), "--markdown", markdown]);
  const text = readFileSync(markdown, "utf8");
  await report("M novel, Markdown", "novela.md", Buffer.from(text), "text/markdown", RUNS);

  try {
    execFileSync("pandoc", [markdown, "-o", join(dir, "novel.docx")]);
    await report("M novel, Word (pandoc)", "novela.docx", readFileSync(join(dir, "novel.docx")), "application/octet-stream", RUNS);
  } catch {
    console.log("  import M novel, Word: (no pandoc here: skipped)");
  }

  // The M novel's chapters again and again, renamed, until the book holds 500,000 words.
  const [head = "", ...chapters] = text.split(/^(?=## )/m);
  let big = head;
  for (let round = 0; words(big) < BIG_WORDS; round += 1) for (const chapter of chapters) if (words(big) < BIG_WORDS) big += chapter.replace(/^## /, `## ${round + 1}. `);
  console.log(`  (the long novel: ${words(big).toLocaleString("en")} words, ${(Buffer.byteLength(big) / 1e6).toFixed(1)} MB)`);
  await report("500,000-word novel, Markdown", "larga.md", Buffer.from(big), "text/markdown", 1);
}, 1_800_000);
