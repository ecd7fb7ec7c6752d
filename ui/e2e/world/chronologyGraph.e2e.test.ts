// The chronology and the connection graph against `inkwarden serve`: a birth recorded after a death, a dead
// character in a scene of a later book (and its link to the chapter), and two relations drawn on the graph,
// saved, and found again after a reload. What the pages wrote is read back with the sqlite3 shell.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import type { Page } from "playwright-core";
import { saveChapter } from "@/data/stores/chapters";
import { saveCharacter } from "@/data/stores/characters";
import { saveLocation } from "@/data/stores/locations";
import { saveNovel } from "@/data/stores/novels";
import { saveTimelineEvent } from "@/data/stores/timelineEvents";
import { startHostSession, type HostSession } from "../novels/session";
import { backToHub, openCategory, openWorld } from "./worldPage";

let session: HostSession;
beforeAll(async () => {
  session = await startHostSession();
});
afterAll(() => session?.close());

const SAGA = "Crónicas del Umbral";
const HEADING = "Cronología e Historia";

/** Records an event through "Registrar Hito" with one character among its participants. */
async function recordEvent(page: Page, title: string, type: string, order: number, character: string): Promise<void> {
  await page.getByRole("button", { name: "Registrar Hito" }).click();
  const dialog = page.getByRole("dialog", { name: "Registrar Hito Cronológico" });
  await dialog.getByLabel("Título del Evento / Era").fill(title);
  await dialog.getByLabel("Tipo de Registro").selectOption(type);
  await dialog.getByLabel("Orden Numérico (Para ordenar)").fill(String(order));
  await dialog.getByLabel("Buscar y añadir personajes...").fill(character.slice(0, 3));
  await dialog.getByRole("option", { name: character }).click();
  await dialog.getByRole("button", { name: "Escribir Historia" }).click();
  await page.getByText("Evento histórico guardado correctamente").last().waitFor();
  await dialog.waitFor({ state: "detached" });
}

const issueLines = (page: Page) => page.getByRole("list", { name: "Inconsistencias" }).getByRole("listitem").allInnerTexts();

/** Drags from the right handle of one node to the left handle of another and names the relation. */
async function drawRelation(page: Page, from: string, to: string, label: string): Promise<void> {
  const start = (await page.locator(`.react-flow__node[data-id="${from}"] .react-flow__handle.source`).boundingBox())!;
  const end = (await page.locator(`.react-flow__node[data-id="${to}"] .react-flow__handle.target`).boundingBox())!;
  await page.mouse.move(start.x + start.width / 2, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(end.x + end.width / 2, end.y + end.height / 2, { steps: 12 });
  await page.mouse.up();
  const dialog = page.getByRole("dialog", { name: "Nueva Conexión" });
  const concept = dialog.getByLabel("Concepto");
  expect(await concept.inputValue()).toBe("Relación");
  await concept.fill(label);
  await concept.press("Enter");
  await dialog.waitFor({ state: "detached" });
}

const relationLabels = (page: Page) => page.getByTestId("relation-label").allInnerTexts();

describe("the chronology and the connection graph with the database", () => {
  let bookOne: number;
  let bookTwo: number;
  let elena: number;
  /** The world's default book, where the screen files new events and the graph new relations. */
  let home: number;

  it("warns of a birth recorded after a death, and flags a dead character in a scene of a later book", async () => {
    const { page, baseUrl } = session;
    bookOne = (await saveNovel({ title: "El Umbral", saga: SAGA })).id;
    bookTwo = (await saveNovel({ title: "La Ceniza", saga: SAGA })).id;
    elena = (await saveCharacter(bookOne, { name: "Elena" })).id;
    await saveLocation(bookOne, { name: "Faro" });

    await openWorld(page, baseUrl, SAGA);
    await openCategory(page, "history", HEADING);
    await page.getByText("El tiempo aún no ha sido escrito. Registra el primer gran evento.").waitFor();
    await recordEvent(page, "Muere Elena", "Fallecimiento", 5, "Elena");
    expect(await page.getByRole("region", { name: "Advertencia del Arquitecto" }).count()).toBe(0);
    await recordEvent(page, "Nace Elena", "Nacimiento", 10, "Elena");
    await expect.poll(() => issueLines(page)).toEqual([
      "Conflicto Crítico: Anacronismo crítico: Elena fallece antes de nacer.",
      'Inconsistencia: Elena aparece en "Muere Elena" antes de nacer.',
      'Inconsistencia: Elena aparece en "Nace Elena" después de su fallecimiento.',
    ]);
    const [stored] = await session.sql<{ novel_id: number; type: string; metadata: string }>("SELECT novel_id, type, metadata FROM timeline_events WHERE title = 'Nace Elena'");
    expect(stored?.type).toBe("Nacimiento");
    expect(JSON.parse(stored!.metadata)).toMatchObject({ sort_date: 10, participants: [elena] });
    home = stored!.novel_id;

    // The other book's events all come after the death; Elena stands in one of its scenes.
    const later = home === bookOne ? bookTwo : bookOne;
    const laterTitle = later === bookOne ? "El Umbral" : "La Ceniza";
    await saveTimelineEvent(later, { title: "La Coronación", metadata: JSON.stringify({ sort_date: 40 }) });
    await saveChapter(later, { title: "Prólogo", order_index: 0, characters: JSON.stringify([]) });
    const scene = await saveChapter(later, { title: "El regreso", order_index: 1, characters: JSON.stringify([elena]) });
    await backToHub(page);
    await openCategory(page, "history", HEADING);
    await page.getByRole("button", { name: "+1 inconsistencias más en el tejido temporal..." }).click();
    const flag = `Inconsistencia: Elena aparece en la escena de "El regreso" (${laterTitle}), cuyos hechos son posteriores a su fallecimiento.`;
    await expect.poll(async () => (await issueLines(page)).length).toBe(4);
    expect((await issueLines(page))[3]).toContain(flag);

    // The link opens that chapter.
    await page.getByRole("listitem").filter({ hasText: "El regreso" }).getByRole("link", { name: "Abrir capítulo" }).click();
    await expect.poll(() => page.url()).toContain(`/novelas/editor?id=${later}&chapter=${scene.id}`);
    await page.getByTestId("chapter-editor").waitFor();
    await expect.poll(() => page.getByLabel("Título del capítulo").inputValue()).toBe("El regreso");
  }, 180_000);

  it("draws two relations, stores them on Guardar Relaciones, finds them after a reload, and asks before losing one", async () => {
    const { page, baseUrl } = session;
    await openWorld(page, baseUrl, SAGA);
    await page.getByTestId("category-map").click();
    const graph = page.getByTestId("world-graph");
    await graph.locator(`.react-flow__node[data-id="char-${elena}"]`).waitFor();
    const [faro] = await session.sql<{ id: number }>("SELECT id FROM locations WHERE name = 'Faro'");
    const [death] = await session.sql<{ id: number }>("SELECT id FROM timeline_events WHERE title = 'Muere Elena'");

    await drawRelation(page, `char-${elena}`, `loc-${faro!.id}`, "Guardiana del faro");
    await drawRelation(page, `loc-${faro!.id}`, `time-${death!.id}`, "Escenario");
    expect((await relationLabels(page)).sort()).toEqual(["Escenario", "Guardiana del faro"]);
    expect(await session.sql("SELECT id FROM world_relationships")).toEqual([]);

    await page.getByRole("button", { name: "Guardar Relaciones" }).click();
    await expect
      .poll(() => session.sql<{ novel_id: number; source: string; target: string; label: string }>("SELECT novel_id, source, target, label FROM world_relationships ORDER BY label"))
      .toEqual([
        { novel_id: home, source: `loc-${faro!.id}`, target: `time-${death!.id}`, label: "Escenario" },
        { novel_id: home, source: `char-${elena}`, target: `loc-${faro!.id}`, label: "Guardiana del faro" },
      ]);
    const ids = (await session.sql<{ id: string }>("SELECT id FROM world_relationships")).map((row) => row.id);
    expect(ids.every((id) => /^manual-\d+$/.test(id))).toBe(true);

    await page.reload();
    await openWorld(page, baseUrl, SAGA);
    await page.getByTestId("category-map").click();
    await expect.poll(async () => (await relationLabels(page)).sort()).toEqual(["Escenario", "Guardiana del faro"]);

    // Focus on Elena: the event, which no relation joins to her, is dimmed.
    await graph.locator(`.react-flow__node[data-id="char-${elena}"]`).click();
    await page.getByRole("button", { name: "Salir del Modo Enfoque" }).waitFor();
    expect(await graph.locator(`.react-flow__node[data-id="time-${death!.id}"] [data-testid="graph-node"]`).getAttribute("class")).toContain("opacity-20");
    expect(await graph.locator(`.react-flow__node[data-id="loc-${faro!.id}"] [data-testid="graph-node"]`).getAttribute("class")).not.toContain("opacity-20");
    await page.getByRole("button", { name: "Salir del Modo Enfoque" }).click();

    // Deleting one leaves unsaved work: leaving asks, and staying keeps it.
    await page.getByRole("button", { name: "Eliminar relación Escenario" }).click();
    await page.getByRole("dialog", { name: "¿Eliminar Relación?" }).getByRole("button", { name: "Borrar" }).click();
    await expect.poll(() => relationLabels(page)).toEqual(["Guardiana del faro"]);
    await page.locator("header").filter({ hasText: "Grafo de Conexiones" }).getByRole("button", { name: "VOLVER" }).click();
    const ask = page.getByRole("dialog", { name: "Relaciones sin guardar" });
    await ask.getByRole("button", { name: "Seguir editando" }).click();
    await ask.waitFor({ state: "detached" });
    expect(await relationLabels(page)).toEqual(["Guardiana del faro"]);
    expect(await session.sql("SELECT id FROM world_relationships")).toHaveLength(2);
  }, 180_000);
});
