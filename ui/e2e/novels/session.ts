// The novels tests' sessions: serve mode (the database, checked in the file with the sqlite3 CLI) or a
// plain static server of the built interface (the browser's fallback store), each with its own Chromium.
import { execFile } from "node:child_process";
import { join } from "node:path";
import { promisify } from "node:util";
import type { Page } from "playwright-core";
import { resetDbForTests } from "@/data/getDb";
import { useBridgeTransport } from "@/host/bridge";
import { openBrowserFor, type BrowserSession } from "../support/browser";
import { startServe, type ServeInstance, type ServeOptions } from "../support/serve";
import { startStaticServer, type StaticServer } from "../support/staticServer";
import type { StoredChapter, StoredNovel, StoreProbe } from "./journey";

const run = promisify(execFile);

interface Session {
  page: Page;
  baseUrl: string;
  store: StoreProbe;
  close(): Promise<void>;
}

export interface HostSession extends Session {
  serve: ServeInstance;
  dbFile: string;
  /** Rows from the database file, read by the sqlite3 command-line shell. */
  sql<T = Record<string, unknown>>(query: string): Promise<T[]>;
}

async function browserOn(server: { stop(): Promise<void> }): Promise<BrowserSession> {
  const browser = await openBrowserFor(server);
  // The frame's release check would go to the network: nothing leaves 127.0.0.1.
  await browser.context.route((url) => url.hostname !== "127.0.0.1", (route) => route.abort("blockedbyclient"));
  return browser;
}

const quoted = (text: string) => `'${text.replaceAll("'", "''")}'`;

export async function startHostSession(options: ServeOptions = {}): Promise<HostSession> {
  const serve = await startServe(options);
  const browser = await browserOn(serve);
  // Node-side seeding goes through the same stores as the page.
  useBridgeTransport({ baseUrl: serve.baseUrl, headers: serve.bridgeHeaders });
  resetDbForTests();
  const dbFile = join(serve.home, ".config", "com.brelvik.inkwarden", "inkwarden.db");
  const sql = async <T>(query: string): Promise<T[]> => {
    const { stdout } = await run("sqlite3", ["-json", "-readonly", dbFile, query]);
    return stdout.trim() === "" ? [] : (JSON.parse(stdout) as T[]);
  };
  // The page's address with the token sets the bridge cookie once.
  await browser.page.goto(serve.url);
  return {
    serve,
    page: browser.page,
    baseUrl: serve.baseUrl,
    dbFile,
    sql,
    store: {
      novel: async (title) => (await sql<StoredNovel>(`SELECT id, status FROM novels WHERE title = ${quoted(title)}`))[0] ?? null,
      chapters: (novelId) => sql<StoredChapter>(`SELECT id, title, order_index, status FROM chapters WHERE novel_id = ${Number(novelId)} ORDER BY id`),
    },
    close: async () => {
      useBridgeTransport(null);
      resetDbForTests();
      await browser.close();
      await serve.stop();
    },
  };
}

export interface BrowserOnlySession extends Session {
  server: StaticServer;
}

export async function startBrowserOnlySession(): Promise<BrowserOnlySession> {
  const server = await startStaticServer();
  const browser = await browserOn(server);
  const { page } = browser;
  const readList = (key: string) =>
    page.evaluate((name) => JSON.parse(window.localStorage.getItem(name) ?? "[]") as Array<Record<string, unknown>>, key);
  return {
    server,
    page,
    baseUrl: server.baseUrl,
    store: {
      novel: async (title) => {
        const found = (await readList("novels")).find((novel) => novel.title === title);
        return found === undefined ? null : { id: Number(found.id), status: (found.status as string | null) ?? null };
      },
      chapters: async (novelId) =>
        (await readList(`chapters_${novelId}`))
          .map((c) => ({ id: Number(c.id), title: String(c.title), order_index: Number(c.order_index), status: String(c.status) }))
          .sort((a, b) => a.id - b.id),
    },
    close: async () => {
      await browser.close();
      await server.stop();
    },
  };
}
