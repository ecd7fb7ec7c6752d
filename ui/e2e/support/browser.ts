// Debian's Chromium driven by playwright-core, with a new empty profile that is removed afterwards.
import { mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium, type BrowserContext, type Page } from "playwright-core";

export interface BrowserSession {
  context: BrowserContext;
  page: Page;
  close(): Promise<void>;
}

const CHROMIUM = "/usr/bin/chromium";
const CHROMIUM_ARGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  // Tests talk only to 127.0.0.1: every other host name resolves to nothing.
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
];

/** Each call is a separate browser with its own profile: no cookie or storage is shared between sessions. */
export async function openBrowser(): Promise<BrowserSession> {
  const profile = await mkdtemp(join(tmpdir(), "inkwarden-chromium-"));
  let context: BrowserContext;
  try {
    // Playwright passes the profile folder as --user-data-dir.
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_ARGS,
    });
  } catch (error) {
    await rm(profile, { recursive: true, force: true });
    throw error;
  }
  const page = context.pages()[0] ?? (await context.newPage());
  let closed: Promise<void> | null = null;
  return {
    context,
    page,
    close: () => {
      closed ??= (async () => {
        await context.close().catch(() => {});
        await rm(profile, { recursive: true, force: true });
      })();
      return closed;
    },
  };
}

/** A browser for a server just started; when the browser cannot start, the server is stopped before the error goes on. */
export async function openBrowserFor(server: { stop(): Promise<void> }): Promise<BrowserSession> {
  try {
    return await openBrowser();
  } catch (error) {
    await server.stop();
    throw error;
  }
}
