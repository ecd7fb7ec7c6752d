// The casts against a real `inkwarden serve`: the workspace's saga library and cast, the saga cast of the
// novel overview and of a world in the worldbuilding hub, deleting a shared character, and the characters page storing a changed home novel.
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveChapter } from "@/data/stores/chapters";
import { saveCharacter } from "@/data/stores/characters";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";
import { openCategory, openWorld, setBookLinked } from "../world/worldPage";

let session: HostSession;
const novels: Record<string, number> = {};
const people: Record<string, number> = {};

const castNames = (page: Page, testId: string) =>
  page.getByTestId(testId).getByTestId("character-card").evaluateAll((cards) => cards.map((card) => card.getAttribute("aria-label")));

async function storedCharacter(name: string) {
  const [row] = await session.sql<{ id: number; novel_id: number; secondary_novels: string }>(
    `SELECT id, novel_id, secondary_novels FROM characters WHERE id = ${people[name]}`,
  );
  return row ?? null;
}

async function castBackToHub(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Volver", exact: true }).click();
  await page.getByRole("heading", { name: "Enciclopedia del Mundo" }).waitFor();
}

async function openWorkspaceCast(page: Page, novel: string): Promise<void> {
  await page.goto(`${session.baseUrl}/novelas/editor?id=${novels[novel]}`);
  await page.getByRole("tab", { name: "Personajes" }).click();
  await page.getByRole("heading", { name: "Elenco de la Obra" }).waitFor();
}

beforeAll(async () => {
  session = await startHostSession();
  session.page.setDefaultTimeout(15_000);
  novels.torre = (await saveNovel({ title: "La Torre", saga: "Ámbar" })).id;
  novels.puerto = (await saveNovel({ title: "El Puerto", saga: "Ámbar" })).id;
  novels.estatica = (await saveNovel({ title: "Estática" })).id;
  people.Elena = (await saveCharacter(novels.torre, { name: "Elena", role: "Protagonista", secondary_novels: "[]" })).id;
  people.Bruno = (await saveCharacter(novels.puerto, { name: "Bruno", role: "Villano", secondary_novels: "[]" })).id;
  people.Nadia = (await saveCharacter(novels.estatica, { name: "Nadia", secondary_novels: "[]" })).id;
  await saveChapter(novels.torre, { title: "El faro", content: "<p>Luz.</p>", order_index: 1, word_count: 1, characters: "[]", metadata: "{}" });
}, 180_000);

afterAll(async () => {
  await session?.close();
});

describe("casts", () => {
  it("links a character of another novel from the saga library: it joins the cast and leaves the library", async () => {
    const { page } = session;
    await openWorkspaceCast(page, "puerto");
    await expect.poll(() => castNames(page, "workspace-cast")).toEqual(["Bruno"]);

    await page.getByRole("button", { name: "Biblioteca de Saga" }).click();
    const library = page.getByRole("dialog", { name: "Archivo de la Saga" });
    // Every other character is offered, also one of a novel outside the saga.
    await expect.poll(() => library.getByTestId("saga-candidate").count()).toBe(2);
    await library.getByTestId("saga-candidate").filter({ hasText: "Elena" }).getByRole("button", { name: "Vincular a este Libro" }).click();
    await library.waitFor({ state: "hidden" });

    // In store order.
    await expect.poll(() => castNames(page, "workspace-cast")).toEqual(["Elena", "Bruno"]);
    expect(await storedCharacter("Elena")).toMatchObject({ novel_id: novels.torre, secondary_novels: `[${novels.puerto}]` });
    await page.getByRole("button", { name: "Biblioteca de Saga" }).click();
    await expect.poll(() => library.getByTestId("saga-candidate").allTextContents()).toEqual([expect.stringContaining("Nadia")]);
    await library.getByRole("button", { name: "Cerrar" }).click();
  });

  it("shows the saga's cast on the overview of a novel of the saga, shared characters marked", async () => {
    const { page } = session;
    await page.goto(`${session.baseUrl}/novela?id=${novels.torre}`);
    await page.getByRole("tab", { name: "Personajes" }).click();
    await expect.poll(() => castNames(page, "cast-grid")).toEqual(["Bruno", "Elena"]);
    const elena = page.getByTestId("cast-grid").getByRole("button", { name: "Elena", exact: true });
    expect(await elena.textContent()).toContain("Sincronizado");
  });

  it("shows the cast of the books linked to a world in the worldbuilding hub, and opens the sheet from it", async () => {
    const { page } = session;
    await openWorld(page, session.baseUrl, "Ámbar");
    await openCategory(page, "characters", "Elenco del Mundo");
    await expect.poll(() => castNames(page, "cast-grid")).toEqual(["Bruno", "Elena"]);
    await page.getByTestId("cast-grid").getByRole("button", { name: "Elena", exact: true }).click();
    const sheet = page.getByRole("dialog", { name: "Ficha de personaje" });
    await expect.poll(() => sheet.getByLabel("Nombre del Personaje").inputValue()).toBe("Elena");
    await sheet.getByRole("button", { name: "VOLVER" }).click();
    await sheet.waitFor({ state: "hidden" });

    // Without El Puerto only the character whose home is La Torre stays (Elena is shared into El Puerto).
    await castBackToHub(page);
    await setBookLinked(page, "El Puerto", false);
    await openCategory(page, "characters", "Elenco del Mundo");
    await expect.poll(() => castNames(page, "cast-grid")).toEqual(["Elena"]);
    await castBackToHub(page);
    await setBookLinked(page, "El Puerto", true);
    // Linking again shares Elena into El Puerto again; the next test starts once that is stored.
    await expect.poll(async () => (await storedCharacter("Elena"))?.secondary_novels, { timeout: 15_000 }).toBe(`[${novels.puerto}]`);
  });

  it("lists the overview's chapters and opens one in the editor; an unknown id says the novel is not there", async () => {
    const { page } = session;
    await page.goto(`${session.baseUrl}/novela?id=${novels.torre}`);
    await page.getByTestId("chapter-card").first().click();
    await page.waitForURL((url) => url.pathname === "/novelas/editor");
    await expect.poll(() => page.getByLabel("Título del capítulo").inputValue()).toBe("El faro");
    expect(new URL(page.url()).searchParams.has("chapter")).toBe(false);

    for (const address of ["/novela?id=999", "/novela", "/novelas/editor"]) {
      await page.goto(`${session.baseUrl}${address}`);
      await page.getByRole("heading", { name: "Novela no encontrada" }).waitFor();
    }
  });

  it("deleting a shared character from a cast removes it everywhere", async () => {
    const { page } = session;
    await openWorkspaceCast(page, "puerto");
    // Both cards drawn (and done appearing) before the pointer goes to one.
    await expect.poll(() => castNames(page, "workspace-cast"), { timeout: 15_000 }).toEqual(["Elena", "Bruno"]);
    const card = page.getByTestId("workspace-cast").getByRole("button", { name: "Elena", exact: true });
    await card.hover();
    await card.getByRole("button", { name: "Eliminar Elena" }).click();
    await page.getByRole("dialog", { name: "Eliminar Personaje" }).getByRole("button", { name: "Eliminar Personaje" }).click();
    await expect.poll(() => castNames(page, "workspace-cast")).toEqual(["Bruno"]);
    expect(await storedCharacter("Elena")).toBeNull();
    await openWorkspaceCast(page, "torre");
    await expect.poll(() => castNames(page, "workspace-cast")).toEqual([]);
  });

  it("stores a home novel changed on the characters page, kept after a reload", async () => {
    const { page } = session;
    await page.goto(`${session.baseUrl}/personajes`);
    await page.getByRole("button", { name: "Bruno", exact: true }).click();
    const sheet = page.getByRole("dialog", { name: "Ficha de personaje" });
    await sheet.getByLabel("Novela Asignada").selectOption(String(novels.estatica));
    await sheet.getByRole("button", { name: "Guardar" }).click();
    await page.getByText("Personaje guardado con éxito").waitFor();
    expect(await storedCharacter("Bruno")).toMatchObject({ novel_id: novels.estatica });

    await page.reload();
    const bruno = page.getByRole("button", { name: "Bruno", exact: true });
    await expect.poll(() => bruno.textContent()).toContain("Estática");
  });
});
