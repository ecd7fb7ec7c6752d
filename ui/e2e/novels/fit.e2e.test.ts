// What a writer sees at the window's start size: nothing out of reach, every title readable.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { openChapter } from "../editor/editorPage";
import { startHostSession, type HostSession } from "./session";

let session: HostSession;
let novelId: number;

const LONG_TITLE = "Crónica de los vientos que cruzaron el mar de ceniza sin que nadie en el puerto recordara su nombre jamás".padEnd(108, ".");
const CHAPTERS = ["Prólogo", "Capítulo 1", "Capítulo 2", "Capítulo 3", "El regreso del cartógrafo a la ciudad sumergida de Vaelmar"];
const SIZES = [
  { width: 800, height: 600 },
  { width: 1280, height: 800 },
];

beforeAll(async () => {
  session = await startHostSession();
  const novel = await saveNovel({ title: LONG_TITLE, categories: ["Fantasía", "Ciencia Ficción", "Misterio"] });
  novelId = novel.id;
  for (const [index, title] of CHAPTERS.entries()) {
    await saveChapter(novelId, { title, content: "<p>x</p>", order_index: index, word_count: 1, characters: "[]", metadata: "{}" });
  }
});
afterAll(async () => {
  await session?.close();
});

describe.each(SIZES)("at $width × $height", (size) => {
  beforeAll(async () => {
    await session.page.setViewportSize(size);
  });

  it("the library's table fits: the row's menu is in reach, the long title cut", async () => {
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas`);
    await page.getByRole("button", { name: "Lista" }).click();
    const menu = page.getByRole("button", { name: `Acciones de ${LONG_TITLE}` });
    const box = await menu.boundingBox();
    expect(box).not.toBeNull();
    expect(box!.x + box!.width).toBeLessThanOrEqual(size.width);
    expect(await page.evaluate(() => document.documentElement.scrollWidth)).toBeLessThanOrEqual(size.width);
    await menu.click();
    for (const entry of ["Exportar", "Archivar", "Eliminar"]) await expect(page.getByRole("menuitem", { name: entry }).isVisible()).resolves.toBe(true);
    await page.keyboard.press("Escape");
  });

  it("the chapter grid shows every chapter's title, readable", async () => {
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas/editor?id=${novelId}`);
    await page.getByTestId("chapter-card").first().waitFor();
    const titles = await page.getByTestId("chapter-card").evaluateAll((cards) =>
      cards.map((card) => {
        const heading = card.querySelector("h3")!;
        const box = heading.getBoundingClientRect();
        const inCard = box.right <= card.getBoundingClientRect().right + 0.5;
        return { text: heading.textContent ?? "", width: box.width, cut: heading.scrollWidth > heading.clientWidth + 1, inCard };
      }),
    );
    expect(titles.map((t) => t.text)).toEqual(CHAPTERS);
    for (const title of titles) {
      expect(title.width, title.text).toBeGreaterThan(0);
      expect(title.inCard, title.text).toBe(true);
      // Short titles whole; a long one may wrap onto a second line, never cut sideways.
      expect(title.cut, title.text).toBe(false);
    }
  });
});

describe("the chapter editor", () => {
  it("covers the frame for the keyboard too: Tab never reaches the side navigation or the header behind it", async () => {
    const { page, baseUrl } = session;
    await page.setViewportSize({ width: 800, height: 600 });
    await openChapter(page, baseUrl, novelId, "Capítulo 1");
    for (let step = 0; step < 60; step++) {
      await page.keyboard.press("Tab");
      const inside = await page.evaluate(() => {
        const focused = document.activeElement;
        return focused === null || focused === document.body || document.querySelector("[data-testid=chapter-editor]")!.contains(focused);
      });
      expect(inside, `Tab ${step + 1}`).toBe(true);
    }
  });

  it("keeps the Zen mode's exit button off the Guardado badge", async () => {
    const { page } = session;
    await page.getByRole("button", { name: "Activar Modo Zen" }).click();
    const exit = await page.getByRole("button", { name: "Salir del Modo Zen" }).boundingBox();
    const badge = await page.getByText("Guardado", { exact: true }).boundingBox();
    expect(exit).not.toBeNull();
    expect(badge).not.toBeNull();
    const apart = exit!.x >= badge!.x + badge!.width || badge!.x >= exit!.x + exit!.width || exit!.y >= badge!.y + badge!.height || badge!.y >= exit!.y + exit!.height;
    expect(apart).toBe(true);
  });
});
