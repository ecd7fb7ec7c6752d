// The chapter editor in an ordinary browser: no host, everything in the fallback store (local storage).
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { startBrowserOnlySession, type BrowserOnlySession } from "../novels/session";
import { openChapter, typeAtEnd } from "./editorPage";

let session: BrowserOnlySession;

beforeAll(async () => {
  session = await startBrowserOnlySession();
});
afterAll(async () => {
  await session?.close();
});

const NOVEL_ID = 1_700_000_000_000;
const CHAPTER_ID = 1_700_000_000_001;

function storedChapter(): Promise<{ content: string; word_count: number } | undefined> {
  return session.page.evaluate(
    (key) => (JSON.parse(window.localStorage.getItem(key) ?? "[]") as Array<{ content: string; word_count: number }>)[0],
    `chapters_${NOVEL_ID}`,
  );
}

describe("on the fallback store", () => {
  it("keeps the words typed within the last second when the page is reloaded", async () => {
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas`);
    await page.evaluate(
      ({ novel, chapter }) => {
        const stamp = new Date().toISOString();
        window.localStorage.setItem("novels", JSON.stringify([{ id: novel, title: "Sin host", status: "active", created_at: stamp }]));
        window.localStorage.setItem(
          `chapters_${novel}`,
          JSON.stringify([
            { id: chapter, novel_id: novel, title: "Uno", content: "", word_count: 0, order_index: 1, status: "draft", characters: "[]", metadata: "{}", created_at: stamp, updated_at: stamp },
          ]),
        );
      },
      { novel: NOVEL_ID, chapter: CHAPTER_ID },
    );
    await openChapter(page, baseUrl, NOVEL_ID, "Uno");
    await typeAtEnd(page, "Sin red ni host");
    await page.reload();
    expect(await storedChapter()).toMatchObject({ content: "<p>Sin red ni host</p>", word_count: 4 });
  });

  it("leaves the editor without calling any host service", async () => {
    const { page, baseUrl } = session;
    const calls: string[] = [];
    const errors: string[] = [];
    page.on("request", (request) => {
      if (request.url().includes("/ipc/")) calls.push(request.url());
    });
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    await openChapter(page, baseUrl, NOVEL_ID, "Uno");
    await page.getByRole("button", { name: "Finalizar Edición" }).click();
    await page.getByTestId("chapter-card").first().waitFor();
    expect(calls).toEqual([]);
    expect(errors.filter((text) => text.includes("401"))).toEqual([]);
  });
});
