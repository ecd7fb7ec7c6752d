// The writer's main journey through the library, the workspace and the chapter list, driven in the page.
// What the store holds is read through a probe: the database file with the host, local storage without.
import type { Page } from "playwright-core";
import { expect } from "vitest";

export interface StoredNovel {
  id: number;
  status: string | null;
}

export interface StoredChapter {
  id: number;
  title: string;
  order_index: number;
  status: string;
}

export interface StoreProbe {
  novel(title: string): Promise<StoredNovel | null>;
  /** The novel's chapters in creation order. */
  chapters(novelId: number): Promise<StoredChapter[]>;
}

export function novelCard(page: Page, title: string) {
  return page.getByTestId("novel-card").filter({ has: page.getByRole("heading", { name: title, exact: true }) });
}

export async function showLibrary(page: Page, baseUrl: string): Promise<void> {
  await page.goto(`${baseUrl}/novelas`);
  await page.getByRole("heading", { name: "Mis Novelas" }).waitFor();
}

export async function createNovel(page: Page, title: string): Promise<void> {
  await page.getByRole("button", { name: "Nueva Novela" }).click();
  const dialog = page.getByRole("dialog", { name: "Crear Nueva Novela" });
  await dialog.getByLabel("Título de la Obra").fill(title);
  await dialog.getByRole("button", { name: "Crear Proyecto Literario" }).click();
  await novelCard(page, title).waitFor();
}

export async function openFromLibrary(page: Page, title: string): Promise<void> {
  await novelCard(page, title).click();
  await page.waitForURL((url) => url.pathname === "/novelas/editor" && url.searchParams.has("id"));
  await page.getByRole("heading", { level: 1, name: title }).waitFor();
}

/** Leaves the chapter editor that a new chapter opened in, after checking it shows that chapter. */
export async function expectEditorOn(page: Page, chapterTitle: string): Promise<void> {
  await expect.poll(() => page.getByLabel("Título del capítulo").inputValue()).toBe(chapterTitle);
  await page.getByRole("button", { name: "Finalizar Edición" }).click();
  await page.getByRole("heading", { name: "Lista de Capítulos" }).waitFor();
}

/** The cards as listed: [title, order_index, id]. */
export function listedChapters(page: Page): Promise<Array<[string, number, number]>> {
  return page.getByTestId("chapter-card").evaluateAll((cards) =>
    cards.map((card) => [card.querySelector("h3")?.textContent ?? "", Number(card.getAttribute("data-order-index")), Number(card.getAttribute("data-chapter-id"))] as [string, number, number]),
  );
}

function chapterCard(page: Page, id: number) {
  return page.locator(`[data-testid="chapter-card"][data-chapter-id="${id}"]`);
}

async function chapterMenu(page: Page, id: number, entry: string): Promise<void> {
  const card = chapterCard(page, id);
  await card.hover();
  await card.getByRole("button", { name: /^Acciones de / }).click();
  await card.getByRole("menuitem", { name: entry, exact: true }).click();
}

async function confirm(page: Page, dialogTitle: string, button: string): Promise<void> {
  const dialog = page.getByRole("dialog", { name: dialogTitle });
  await dialog.getByRole("button", { name: button, exact: true }).click();
  await dialog.waitFor({ state: "hidden" });
}

const NOVEL = "La Torre de Sal";

/**
 * Create a novel, open it, write "Prólogo" and two chapters, delete the middle one and create another,
 * archive and unarchive a chapter and the novel (from the workspace and from the library), keep a quick
 * note across a reload, delete the novel.
 */
export async function runMainJourney(page: Page, baseUrl: string, store: StoreProbe): Promise<void> {
  await showLibrary(page, baseUrl);
  await createNovel(page, NOVEL);
  const novel = await store.novel(NOVEL);
  expect(novel).toMatchObject({ status: "active" });
  const novelId = novel!.id;
  await openFromLibrary(page, NOVEL);

  await page.getByText("El papel espera tus palabras").waitFor();
  await page.getByRole("button", { name: "Escribir Prólogo" }).click();
  await expectEditorOn(page, "Prólogo");
  for (const title of ["Capítulo 2", "Capítulo 3"]) {
    await page.getByRole("button", { name: "Nuevo Capítulo" }).click();
    await expectEditorOn(page, title);
  }
  await expect.poll(() => store.chapters(novelId)).toEqual([
    expect.objectContaining({ title: "Prólogo", order_index: 1, status: "draft" }),
    expect.objectContaining({ title: "Capítulo 2", order_index: 2 }),
    expect.objectContaining({ title: "Capítulo 3", order_index: 3 }),
  ]);
  const [prologue, second, older3] = await store.chapters(novelId);

  // Deleting chapter 2 leaves a gap; the next chapter takes the number 3 again and comes after the older 3.
  await chapterMenu(page, second!.id, "Eliminar");
  await confirm(page, "Eliminar Capítulo", "Eliminar Capítulo");
  await expect.poll(() => listedChapters(page)).toEqual([
    ["Prólogo", 1, prologue!.id],
    ["Capítulo 3", 3, older3!.id],
  ]);
  await page.getByRole("button", { name: "Nuevo Capítulo" }).click();
  await expectEditorOn(page, "Capítulo 3");
  const chapters = await store.chapters(novelId);
  expect(chapters.map((c) => [c.title, c.order_index])).toEqual([
    ["Prólogo", 1],
    ["Capítulo 3", 3],
    ["Capítulo 3", 3],
  ]);
  const newer3 = chapters[2]!;
  expect(newer3.id).toBeGreaterThan(older3!.id);
  await expect.poll(() => listedChapters(page)).toEqual([
    ["Prólogo", 1, prologue!.id],
    ["Capítulo 3", 3, older3!.id],
    ["Capítulo 3", 3, newer3.id],
  ]);
  await expect.poll(() => page.getByTestId("total-chapters").textContent()).toBe("3");

  // A chapter: archive and unarchive, no question asked.
  await chapterMenu(page, prologue!.id, "Archivar");
  await chapterCard(page, prologue!.id).getByText("Archivado", { exact: true }).waitFor();
  await expect.poll(async () => (await store.chapters(novelId))[0]?.status).toBe("archived");
  await chapterMenu(page, prologue!.id, "Desarchivar");
  await chapterCard(page, prologue!.id).getByText("Borrador", { exact: true }).waitFor();
  await expect.poll(async () => (await store.chapters(novelId))[0]?.status).toBe("draft");

  // The novel from the workspace menu: no question, the badge at once.
  await page.getByRole("button", { name: "Menú de la novela" }).click();
  await page.getByRole("menuitem", { name: /Archivar Novela/ }).click();
  await page.getByTestId("archived-badge").waitFor();
  await expect.poll(async () => (await store.novel(NOVEL))?.status).toBe("archived");
  await page.getByRole("button", { name: "Menú de la novela" }).click();
  await page.getByRole("menuitem", { name: /Desarchivar Novela/ }).click();
  await page.getByTestId("archived-badge").waitFor({ state: "detached" });
  await expect.poll(async () => (await store.novel(NOVEL))?.status).toBe("active");

  // A quick note kept across a reload.
  await page.getByRole("tab", { name: "Notas" }).click();
  await page.getByRole("button", { name: "Crear primera nota" }).click();
  await page.getByLabel("Texto de la nota").fill("El faro se apaga en el capítulo tres.");
  await page.getByRole("button", { name: "Guardar", exact: true }).click();
  await page.getByTestId("quick-note").filter({ hasText: "Sin título" }).waitFor();
  await page.reload();
  await page.getByRole("tab", { name: "Notas" }).click();
  await page.getByTestId("quick-note").filter({ hasText: "El faro se apaga en el capítulo tres." }).waitFor();

  // The library: archive and unarchive with their questions.
  await page.getByRole("button", { name: "VOLVER" }).click();
  await page.getByRole("heading", { name: "Mis Novelas" }).waitFor();
  await libraryMenu(page, NOVEL, "Archivar");
  await confirm(page, "Archivar Obra", "Archivar");
  await expect.poll(async () => (await store.novel(NOVEL))?.status).toBe("archived");
  await libraryMenu(page, NOVEL, "Desarchivar");
  await confirm(page, "Desarchivar Obra", "Desarchivar");
  await expect.poll(async () => (await store.novel(NOVEL))?.status).toBe("active");
  await expect.poll(() => store.chapters(novelId)).toHaveLength(3);

  // Delete, with its question; the chapters go with the novel.
  await libraryMenu(page, NOVEL, "Eliminar");
  await confirm(page, "Eliminar Obra", "Eliminar Permanentemente");
  await novelCard(page, NOVEL).waitFor({ state: "detached" });
  await expect.poll(() => store.novel(NOVEL)).toBeNull();
  expect(await store.chapters(novelId)).toEqual([]);
}

export async function libraryMenu(page: Page, title: string, entry: string): Promise<void> {
  const card = novelCard(page, title);
  await card.hover();
  await card.getByRole("button", { name: `Acciones de ${title}` }).click();
  await card.getByRole("menuitem", { name: entry, exact: true }).click();
}
