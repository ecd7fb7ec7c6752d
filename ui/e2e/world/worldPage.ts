// Steps through the worldbuilding page shared by the world tests.
import { expect } from "vitest";
import type { Locator, Page } from "playwright-core";

export async function openWorld(page: Page, baseUrl: string, name: string): Promise<void> {
  await page.goto(`${baseUrl}/worldbuilding`);
  await page.getByTestId("world-card").filter({ hasText: name }).click();
  await page.getByRole("heading", { name: "Enciclopedia del Mundo" }).waitFor();
}

/** Ticks or unticks a book on the hub and waits until it reads as wanted. */
export async function setBookLinked(page: Page, title: string, linked: boolean): Promise<void> {
  const box = page.getByRole("checkbox", { name: title });
  if ((await box.isChecked()) !== linked) await clickHidden(box);
  await expect.poll(() => box.isChecked()).toBe(linked);
}

/** Checkboxes are drawn by their label; the input itself is visually hidden. */
export async function clickHidden(target: Locator): Promise<void> {
  await target.evaluate((element: HTMLElement) => element.click());
}

export async function openCategory(page: Page, id: string, heading: string): Promise<void> {
  await page.getByTestId(`category-${id}`).click();
  await page.getByRole("heading", { name: heading }).waitFor();
}

export async function backToHub(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Volver al hub" }).click();
  await page.getByRole("heading", { name: "Enciclopedia del Mundo" }).waitFor();
}

/** The names of the cards on the list screen, once the list has loaded. */
export async function cardNames(page: Page): Promise<string[]> {
  await page.locator('[data-testid="entity-grid"], :text("aún.")').first().waitFor();
  return page.getByTestId("entity-card").evaluateAll((cards) => cards.map((card) => card.getAttribute("aria-label") ?? ""));
}

/** A PNG of the given size drawn by the page (a gradient, so a crop has something to cut). */
export async function pngOf(page: Page, width: number, height: number): Promise<Buffer> {
  const dataUrl = await page.evaluate(
    ({ width, height }) => {
      const canvas = document.createElement("canvas");
      canvas.width = width;
      canvas.height = height;
      const context = canvas.getContext("2d")!;
      const gradient = context.createLinearGradient(0, 0, width, height);
      gradient.addColorStop(0, "#1e3a8a");
      gradient.addColorStop(1, "#f59e0b");
      context.fillStyle = gradient;
      context.fillRect(0, 0, width, height);
      return canvas.toDataURL("image/png");
    },
    { width, height },
  );
  return Buffer.from(dataUrl.split(",")[1] ?? "", "base64");
}

/** Chooses a picture through the sheet's file input and confirms the crop step. */
export async function choosePicture(page: Page, png: Buffer, cropTitle: string): Promise<void> {
  await page.getByTestId("picture-input").setInputFiles({ name: "dibujo.png", mimeType: "image/png", buffer: png });
  const dialog = page.getByRole("dialog", { name: cropTitle });
  await dialog.getByTestId("crop-area").locator("img").waitFor();
  await dialog.getByRole("button", { name: "Confirmar" }).click();
  await dialog.waitFor({ state: "detached" });
}
