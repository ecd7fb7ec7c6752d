// The pages' Content Security Policy in Chromium against serve mode: nothing the interface itself does trips
// it (pages, the editor's alignment), and HTML that reaches a page unsanitised does not run.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { openChapter, typeAtEnd } from "../editor/editorPage";
import { startHostSession, type HostSession } from "../novels/session";

let session: HostSession;
let novelId: number;

declare global {
  interface Window {
    __violations?: string[];
    __ran?: string[];
  }
}

beforeAll(async () => {
  session = await startHostSession();
  // Every document records what its policy refused, from its first script on.
  await session.page.addInitScript(() => {
    window.__violations = [];
    document.addEventListener("securitypolicyviolation", (event) => {
      window.__violations?.push(`${event.effectiveDirective} ${event.blockedURI}`);
    });
  });
  novelId = (await saveNovel({ title: "El Faro" })).id;
  await saveChapter(novelId, { title: "Uno", content: "<p>Primera línea.</p>", characters: "[]", metadata: "{}", order_index: 1 });
});

afterAll(async () => {
  await session?.close();
});

const violations = () => session.page.evaluate(() => window.__violations ?? []);

describe("the page policy", () => {
  it.each(["/", "/novelas", "/personajes", "/worldbuilding", "/settings", "/novela?id=1", "/novelas/editor?id=1"])(
    "%s loads and draws without a refusal",
    async (path) => {
      const { page } = session;
      const response = await page.goto(session.baseUrl + path, { waitUntil: "networkidle" });
      expect(response?.status()).toBe(200);
      expect(await page.locator("#root > *").count()).toBeGreaterThan(0);
      expect(await violations()).toEqual([]);
    },
  );

  it("lets the editor align text, which it writes as a style attribute", async () => {
    const { page } = session;
    await openChapter(page, session.baseUrl, novelId, "Uno");
    await typeAtEnd(page, " Centrada.");
    await page.keyboard.press("Control+Shift+E");
    const paragraph = page.locator(".ProseMirror p").first();
    await expect.poll(() => paragraph.evaluate((p) => getComputedStyle(p).textAlign)).toBe("center");
    // The editor's base styles come from the style sheet, not from a <style> it would inject.
    expect(await page.locator(".ProseMirror").evaluate((e) => getComputedStyle(e).whiteSpace)).toBe("break-spaces");
    expect(await violations()).toEqual([]);
  });

  it("keeps inline handlers, inline scripts and style elements that reach the page from running", async () => {
    const { page } = session;
    await page.goto(`${session.baseUrl}/`, { waitUntil: "networkidle" });
    await page.evaluate(() => {
      window.__ran = [];
      const html =
        '<img src="x" onerror="window.__ran.push(\'handler\')">' +
        "<script>window.__ran.push('script')</script>" +
        "<style>body { visibility: hidden }</style>";
      document.body.append(document.createRange().createContextualFragment(html));
    });
    await expect.poll(async () => (await violations()).length).toBeGreaterThanOrEqual(3);
    expect(await page.evaluate(() => window.__ran)).toEqual([]);
    expect(await page.evaluate(() => getComputedStyle(document.body).visibility)).toBe("visible");
    // Scripts are refused by the page's own policy and by the host's header alike.
    const refused = new Set((await violations()).map((v) => v.split(" ")[0]));
    expect([...refused].sort()).toEqual(["script-src-attr", "script-src-elem", "style-src-elem"]);
  });
});
