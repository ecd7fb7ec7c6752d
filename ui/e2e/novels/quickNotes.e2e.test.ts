// Quick notes with the database: rows of the novel's notes table, kept across a restart on another port,
// and notes an older version left in local storage moved into the table once.
import { execFile } from "node:child_process";
import { rm } from "node:fs/promises";
import { join } from "node:path";
import { promisify } from "node:util";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { resetDbForTests } from "@/data/getDb";
import { saveNovel } from "@/data/stores/novels";
import { useBridgeTransport } from "@/host/bridge";
import { openBrowser, type BrowserSession } from "../support/browser";
import { makeTemporaryHome, startServe, type ServeInstance } from "../support/serve";

const run = promisify(execFile);

let home: string;
let serve: ServeInstance | undefined;
let browser: BrowserSession | undefined;
let novelId: number;

async function start(): Promise<Page> {
  serve = await startServe({ home });
  browser = await openBrowser();
  await browser.context.route((url) => url.hostname !== "127.0.0.1", (route) => route.abort("blockedbyclient"));
  await browser.page.goto(serve.url);
  return browser.page;
}

async function stop(): Promise<void> {
  await browser?.close();
  await serve?.stop();
  browser = undefined;
  serve = undefined;
}

async function storedNotes(): Promise<Array<{ title: string; content: string; color: string }>> {
  const file = join(home, ".config", "com.brelvik.inkwarden", "inkwarden.db");
  const { stdout } = await run("sqlite3", ["-json", "-readonly", file, `SELECT title, content, color FROM notes WHERE novel_id = ${novelId} ORDER BY id`]);
  return stdout.trim() === "" ? [] : JSON.parse(stdout);
}

/** Opens the novel's notes tab; the notes arrive after the tab shows, so callers wait for what they expect. */
async function openNotes(page: Page): Promise<void> {
  await page.goto(`${serve!.baseUrl}/novelas/editor?id=${novelId}`);
  await page.getByRole("tab", { name: "Notas" }).click();
  await page.getByRole("heading", { name: "Notas Rápidas" }).waitFor();
}

const shownNotes = async (page: Page) => (await page.getByTestId("quick-note").locator("h3").allTextContents()).sort();

beforeAll(async () => {
  ({ home } = await makeTemporaryHome());
  await start();
  useBridgeTransport({ baseUrl: serve!.baseUrl, headers: serve!.bridgeHeaders });
  resetDbForTests();
  novelId = (await saveNovel({ title: "Faro" })).id;
  useBridgeTransport(null);
  resetDbForTests();
});
afterAll(async () => {
  await stop();
  if (home) await rm(home, { recursive: true, force: true });
});

describe("quick notes on the database", () => {
  it("moves the notes local storage holds into the table once, then forgets them there", async () => {
    const page = browser!.page;
    await page.evaluate((key) => {
      const stamp = "2024-05-01T10:00:00.000Z";
      const note = (id: number, title: string, content: string, color: string) => ({ id, novel_id: 0, title, content, color, created_at: stamp, updated_at: stamp });
      localStorage.setItem(key, JSON.stringify([note(1, "Idea vieja", "línea uno\nlínea dos", "blue"), note(2, "Otra", "texto", "red")]));
    }, `notes_${novelId}`);

    await openNotes(page);
    await expect.poll(() => shownNotes(page)).toEqual(["Idea vieja", "Otra"]);
    expect(await storedNotes()).toEqual([
      { title: "Idea vieja", content: "línea uno\nlínea dos", color: "blue" },
      { title: "Otra", content: "texto", color: "red" },
    ]);
    expect(await page.evaluate((key) => localStorage.getItem(key), `notes_${novelId}`)).toBeNull();

    // A second opening moves nothing again.
    await openNotes(page);
    await expect.poll(() => shownNotes(page)).toEqual(["Idea vieja", "Otra"]);
    await page.waitForLoadState("networkidle");
    expect(await storedNotes()).toHaveLength(2);
  });

  it("keeps a new note across a restart on another port", async () => {
    const page = browser!.page;
    await openNotes(page);
    await page.getByRole("button", { name: "Nueva Nota" }).click();
    await page.getByLabel("Título de la nota").fill("Nueva tras el faro");
    await page.getByLabel("Texto de la nota").fill("La luz se apaga a las tres.");
    await page.getByRole("button", { name: "Guardar" }).click();
    await page.getByRole("heading", { name: "Nueva tras el faro" }).waitFor();
    const firstPort = serve!.baseUrl;

    await stop();
    const again = await start();
    expect(serve!.baseUrl).not.toBe(firstPort);
    await openNotes(again);
    await expect.poll(() => shownNotes(again)).toEqual(["Idea vieja", "Nueva tras el faro", "Otra"]);
    expect(await storedNotes()).toHaveLength(3);
  });
});
