// Serve mode and a Chromium page on it for the frame's end-to-end tests. Requests that would leave
// 127.0.0.1 are refused, except those a test answers itself.
import type { Page } from "playwright-core";
import { useBridgeTransport } from "@/host/bridge";
import { dbExecute, dbLoad, dbSelect, type SqlRow, type SqlValue } from "@/host/services";
import { openBrowserFor, type BrowserSession } from "../support/browser";
import { startServe, type ServeInstance } from "../support/serve";

export interface FrameSession {
  serve: ServeInstance;
  browser: BrowserSession;
  page: Page;
  /** Opens the address printed by serve mode (which sets the bridge cookie) and waits for the frame. */
  openApp(): Promise<void>;
  select<T extends SqlRow = SqlRow>(sql: string, values?: SqlValue[]): Promise<T[]>;
  execute(sql: string, values?: SqlValue[]): Promise<void>;
  /** Console messages of the page so far. */
  consoleMessages: string[];
  close(): Promise<void>;
}

const isLoopback = (url: URL) => url.hostname === "127.0.0.1";

export async function startFrameSession(): Promise<FrameSession> {
  const serve = await startServe();
  const browser = await openBrowserFor(serve);
  const { page, context } = browser;
  await context.route((url) => !isLoopback(url), (route) => route.abort("blockedbyclient"));
  const consoleMessages: string[] = [];
  page.on("console", (message) => consoleMessages.push(message.text()));
  useBridgeTransport({ baseUrl: serve.baseUrl, headers: serve.bridgeHeaders });

  // The page opens the same file; the schema is set up by the page's first load.
  let db: string | null = null;
  const database = async () => (db ??= await dbLoad("inkwarden.db"));

  return {
    serve,
    browser,
    page,
    consoleMessages,
    openApp: async () => {
      await page.goto(serve.url);
      await page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
      // The page's first getDb sets the schema up; its last step creates world_relationships.
      const lastTable = "SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'world_relationships'";
      for (let tries = 0; (await dbSelect(await database(), lastTable)).length === 0; tries++) {
        if (tries === 100) throw new Error("the page did not set the database up");
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
    },
    select: async <T extends SqlRow = SqlRow>(sql: string, values: SqlValue[] = []) => dbSelect<T>(await database(), sql, values),
    execute: async (sql, values = []) => {
      await dbExecute(await database(), sql, values);
    },
    close: async () => {
      useBridgeTransport(null);
      await browser.close();
      await serve.stop();
    },
  };
}

/** Sets a marker on the current document; it is gone after any document load. */
export async function markDocument(page: Page): Promise<void> {
  await page.evaluate(() => {
    (window as unknown as { __sameDocument?: boolean }).__sameDocument = true;
  });
}

export function isSameDocument(page: Page): Promise<boolean> {
  return page.evaluate(() => (window as unknown as { __sameDocument?: boolean }).__sameDocument === true);
}
