// The dashboard against a real `inkwarden serve`: a lapsed streak is broken by the first load, and the
// page with its 30-day chart on the generated M library.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { getDb } from "@/data/getDb";
import { updateSettings } from "@/data/stores/settings";
import { generatedLibrary, loadLibrary, type LibraryDocument } from "../support/library";
import { startHostSession, type HostSession } from "./session";

let session: HostSession;
let library: LibraryDocument;

const daysAgo = (days: number) => new Date(Date.now() - days * 86_400_000).toISOString().slice(0, 10);

beforeAll(async () => {
  [session, library] = await Promise.all([startHostSession(), generatedLibrary("M")]);
  session.page.setDefaultTimeout(20_000);
}, 240_000);

afterAll(async () => {
  await session?.close();
});

describe("dashboard", () => {
  it("breaks a streak whose last day is three days ago", async () => {
    await updateSettings({ streak: 6, last_write_date: daysAgo(3) });
    const { page } = session;
    await page.goto(`${session.baseUrl}/`);
    await page.getByRole("heading", { name: /Bienvenido/ }).waitFor();
    expect(await page.getByTestId("streak-badge").count()).toBe(0);
    expect(await session.sql("SELECT streak FROM settings WHERE id = 1")).toEqual([{ streak: 0 }]);
  });

  it("shows a streak still alive from yesterday, grey, with its count", async () => {
    await updateSettings({ streak: 3, last_write_date: daysAgo(1) });
    const { page } = session;
    await page.reload();
    const badge = page.getByTestId("streak-badge");
    expect(await badge.textContent()).toBe("3 racha");
    expect(await badge.getAttribute("data-glowing")).toBe("false");
  });

  it("shows the M library's totals, latest novels and characters, and its last 30 days as a chart", { timeout: 240_000 }, async () => {
    const db = await getDb();
    if (db === null) throw new Error("no database");
    await loadLibrary(db, library);
    const { page } = session;
    // The page stands on the library's own day, so its writing statistics fill the chart.
    await page.clock.setFixedTime(new Date(library.timestamp));
    await page.goto(`${session.baseUrl}/`);
    await page.getByTestId("writing-chart").waitFor();

    const [totals] = await session.sql<{ words: number; chapters: number; characters: number; locations: number }>(
      `SELECT (SELECT SUM(word_count) FROM chapters) AS words, (SELECT COUNT(*) FROM chapters) AS chapters,
              (SELECT COUNT(*) FROM characters) AS characters, (SELECT COUNT(*) FROM locations) AS locations`,
    );
    const shown = await page.getByTestId("total-value").allTextContents();
    const grouped = await page.evaluate((words) => words.toLocaleString(), totals!.words);
    expect(shown).toEqual([grouped, String(totals!.characters), String(totals!.locations), String(totals!.chapters)]);
    expect(await page.getByTestId("dashboard-novel").count()).toBe(1);
    expect(await page.getByTestId("recent-character").count()).toBe(4);
    expect(await page.getByRole("region", { name: /Escena Sugerida|Expansión de Mundo|Desarrollo de Personaje/ }).count()).toBe(1);

    // One bar per day with words among the last 30 days up to the library's day.
    const today = library.timestamp.slice(0, 10);
    const first = new Date(Date.parse(`${today}T00:00:00Z`) - 29 * 86_400_000).toISOString().slice(0, 10);
    const [{ written }] = (await session.sql<{ written: number }>(
      `SELECT COUNT(*) AS written FROM writing_stats WHERE date BETWEEN '${first}' AND '${today}' AND words_count > 0`,
    )) as [{ written: number }];
    expect(written).toBeGreaterThan(0);
    expect(await page.getByTestId("writing-chart").getAttribute("data-days")).toBe("30");
    await expect
      .poll(() => page.locator('[data-testid="writing-chart"] .recharts-bar-rectangle path').evaluateAll((bars) => bars.filter((bar) => bar.getBoundingClientRect().height > 0).length))
      .toBe(written);
    expect(await page.locator('[data-testid="writing-chart"] .recharts-line-curve').count()).toBe(1);

    // The character sheet and its lists are read when a character is opened; every location is offered.
    await page.getByTestId("recent-character").first().click();
    await expect.poll(() => page.getByLabel("Ubicación / Origen").locator("option").count(), { timeout: 30_000 }).toBe(totals!.locations + 1);
  });
});
