// A novel whose cover file was deleted: an ordinary outcome, said once, shown with the stock picture.
import { rm } from "node:fs/promises";
import { afterAll, beforeAll, expect, it } from "vitest";
import { saveNovelCover } from "@/data/pictures/pictureStore";
import { saveNovel, updateNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "./session";

const PNG = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

let session: HostSession;

beforeAll(async () => {
  session = await startHostSession();
  const novel = await saveNovel({ title: "Sin portada ya" });
  const cover = await saveNovelCover(novel.id, PNG);
  await updateNovel(novel.id, { image: cover });
  await rm(cover);
});
afterAll(async () => {
  await session?.close();
});

it("a library visit reads the missing cover once, logs one line and gets no HTTP 500", async () => {
  const { page, baseUrl } = session;
  const lines: string[] = [];
  const statuses: number[] = [];
  page.on("console", (message) => lines.push(message.text()));
  page.on("response", (response) => {
    if (response.url().includes("/ipc/files/")) statuses.push(response.status());
  });

  for (const view of ["Cuadrícula", "Lista"]) {
    lines.length = 0;
    statuses.length = 0;
    await page.goto(`${baseUrl}/novelas`);
    await page.getByRole("button", { name: view }).click();
    await page.getByText("Sin portada ya").first().waitFor();
    await page.waitForLoadState("networkidle");
    expect(lines.filter((line) => line.includes("Failed to recover local image"))).toHaveLength(1);
    expect(lines.filter((line) => line.includes("Attempting to recover"))).toEqual([]);
    expect(statuses).not.toContain(500);
    expect(statuses.filter((status) => status === 404)).toHaveLength(1);
  }
});
