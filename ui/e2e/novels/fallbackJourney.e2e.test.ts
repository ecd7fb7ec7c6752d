// The main journey without the host: the built interface from a plain static server, on the browser's
// fallback store.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { runMainJourney } from "./journey";
import { startBrowserOnlySession, type BrowserOnlySession } from "./session";

let session: BrowserOnlySession;

beforeAll(async () => {
  session = await startBrowserOnlySession();
});
afterAll(() => session?.close());

describe("library, workspace and chapter list without the host", () => {
  it("runs the main journey on the fallback store", async () => {
    await runMainJourney(session.page, session.baseUrl, session.store);
    // Nothing reached a host: the page never had one.
    expect(await session.page.evaluate(() => document.cookie.includes("inkwarden_bridge"))).toBe(false);
  }, 120_000);
});
