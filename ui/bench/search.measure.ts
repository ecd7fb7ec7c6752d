// Search on the L library (INKWARDEN_BENCH_ARCHIVE, a backup archive of ~4 million words): the one-time
// index build, then keystroke to results drawn for a rare word, a common word and a two-word phrase.
import { readFile } from "node:fs/promises";
import { afterAll, beforeAll, it } from "vitest";
import { readBackup } from "@/data/backup/archive";
import { restoreDatabase } from "@/data/backup/backup";
import { getDb, resetDbForTests } from "@/data/getDb";
import { htmlText } from "@/data/search/htmlText";
import { tokenize } from "@/data/search/query";
import { searchEverything } from "@/data/stores/search";
import { removeSearchIndex } from "@/data/testing/searchCases";
import { startHostSession, type HostSession } from "../e2e/novels/session";
import { ms, percentile } from "./support";

let session: HostSession;
const queries: Array<[label: string, text: string]> = [];

/** The word of six letters or more found in the fewest chapters, the most frequent word of four letters or more, and the most frequent pair. */
function chooseQueries(chapters: ReadonlyArray<{ content?: unknown }>): void {
  const chaptersOf = new Map<string, number>();
  const words = new Map<string, number>();
  const pairs = new Map<string, number>();
  chapters.forEach((chapter, index) => {
    const tokens = tokenize(htmlText(String(chapter.content ?? ""))).map((t) => t.folded);
    for (const word of new Set(tokens)) chaptersOf.set(word, (chaptersOf.get(word) ?? 0) + 1);
    if (index >= 200) return;
    tokens.forEach((word, i) => {
      words.set(word, (words.get(word) ?? 0) + 1);
      if (i > 0) pairs.set(`${tokens[i - 1]} ${word}`, (pairs.get(`${tokens[i - 1]} ${word}`) ?? 0) + 1);
    });
  });
  const top = (map: Map<string, number>, keep: (key: string) => boolean) => [...map].filter(([k]) => keep(k)).sort((a, b) => b[1] - a[1])[0]?.[0] ?? "";
  // A generated library has a small vocabulary: its rarest long word may still stand in a few chapters.
  const rare = [...chaptersOf].filter(([word]) => word.length >= 6 && !/\d/.test(word)).sort((a, b) => a[1] - b[1] || a[0].localeCompare(b[0]))[0]?.[0] ?? "";
  queries.push(["rare word", rare], ["common word", top(words, (w) => w.length >= 4)], ["two-word phrase", `"${top(pairs, (p) => p.length >= 8)}"`]);
  if (queries.some(([, text]) => text === "" || text === '""')) throw new Error(`no search text found for ${queries.map(([l, t]) => `${l} "${t}"`).join(", ")}`);
}

beforeAll(async () => {
  const archive = process.env.INKWARDEN_BENCH_ARCHIVE;
  if (archive === undefined) throw new Error("INKWARDEN_BENCH_ARCHIVE names no archive");
  const bytes = new Uint8Array(await readFile(archive));
  chooseQueries((readBackup(bytes).chapters ?? []) as Array<{ content?: unknown }>);
  session = await startHostSession();
  const restoring = Date.now();
  if (!(await restoreDatabase(bytes))) throw new Error("the archive was not restored");
  console.log(`  search restore of the L library (rows and index together): ${Date.now() - restoring} ms`);
});
afterAll(async () => {
  await session?.close();
});

it("one-time index build", async () => {
  const db = (await getDb())!;
  await removeSearchIndex(db);
  resetDbForTests();
  const start = Date.now();
  await getDb();
  console.log(`  search index build on the L library: ${Date.now() - start} ms`);
});

it("keystroke to results drawn", async () => {
  const { page, baseUrl } = session;
  await page.goto(`${baseUrl}/novelas`);
  const field = page.getByRole("combobox", { name: "Buscar" });
  await field.waitFor();
  // The page's own database set-up is done before anything is timed.
  await field.fill("zzz");
  await page.waitForFunction(() => ["done", "failed"].includes(document.querySelector("[data-testid=header-search]")?.getAttribute("data-state") ?? ""), undefined, { timeout: 600_000 });
  page.on("console", (message) => {
    if (message.type() === "error") console.log(`  search console: ${message.text().slice(0, 300)}`);
  });
  // From each key event to the first frame after the answer to that text is drawn.
  await page.evaluate(() => {
    const box = document.querySelector("[data-testid=header-search]") as HTMLElement;
    const samples: number[] = [];
    Object.assign(window, { __samples: samples });
    box.addEventListener(
      "keydown",
      (event) => {
        const start = event.timeStamp;
        let searching = false;
        const watcher = new MutationObserver(() => {
          if (box.dataset.state === "searching") searching = true;
          else if (searching && box.dataset.state === "done") {
            watcher.disconnect();
            requestAnimationFrame(() => samples.push(performance.now() - start));
          }
        });
        watcher.observe(box, { attributes: true, attributeFilter: ["data-state"] });
      },
      { capture: true },
    );
  });
  for (const [label, text] of queries) {
    await field.fill("");
    await page.evaluate(() => ((window as unknown as { __samples: number[] }).__samples.length = 0));
    await field.click();
    await page.keyboard.type(text, { delay: 150 });
    // A slow or failed search is a figure to report, not a failure of the run.
    await page.waitForFunction(() => ["done", "failed"].includes(document.querySelector("[data-testid=header-search]")?.getAttribute("data-state") ?? ""), undefined, { timeout: 600_000 });
    const state = await page.getByTestId("header-search").getAttribute("data-state");
    if (state === "failed") {
      console.log(`  search ${label} (${text}): the search failed`);
      continue;
    }
    await page.waitForTimeout(300);
    const inOrder = await page.evaluate(() => (window as unknown as { __samples: number[] }).__samples);
    const samples = [...inOrder].sort((a, b) => a - b);
    const results = await page.getByTestId("search-results").getByRole("option").count();
    console.log(
      `  search ${label} (${text}): keystroke to results median ${ms(percentile(samples, 0.5))}, max ${ms(samples.at(-1) ?? NaN)} ` +
        `(${samples.length} keys), last key ${ms(inOrder.at(-1) ?? NaN)}; ${results} results shown`,
    );
  }
});

it("search query alone (from node, over the bridge)", async () => {
  for (const [label, text] of queries) {
    const times: number[] = [];
    for (let i = 0; i < 7; i++) {
      const start = performance.now();
      await searchEverything(text);
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    console.log(`  search ${label} (${text}): query alone median ${ms(percentile(times, 0.5))}, best ${ms(times[0] ?? NaN)}`);
  }
});
