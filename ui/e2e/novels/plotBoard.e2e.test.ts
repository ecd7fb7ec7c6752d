// The plot board against `inkwarden serve`: what the writer does on the canvas is read back from
// inkwarden.db with the sqlite3 command-line shell; the diagnosis asks the local stand-in of OpenAI.
import type { Locator, Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { saveAiSettings } from "@/data/stores/aiSettings";
import { deleteChapter, saveChapter } from "@/data/stores/chapters";
import { saveCharacter } from "@/data/stores/characters";
import { saveNovel } from "@/data/stores/novels";
import { saveEdges } from "@/data/stores/plotEdges";
import { diagnosisPrompt } from "@/novels/plot/diagnosisRules";
import { errorBody, startAiProviders, type AiProviders } from "../support/aiProviders";
import { startHostSession, type HostSession } from "./session";

let ai: AiProviders;
let session: HostSession;

beforeAll(async () => {
  ai = await startAiProviders();
  session = await startHostSession({ env: ai.env });
  await session.page.setViewportSize({ width: 1400, height: 1000 });
});
afterAll(async () => {
  await session?.close();
  await ai?.close();
});

interface Seeded {
  novelId: number;
  chapterIds: number[];
  characterIds: number[];
}

async function seedNovel(title: string, chapters: Array<{ characters?: number[]; metadata?: string }>, cast: string[] = []): Promise<Seeded> {
  const novel = await saveNovel({ title });
  const characterIds: number[] = [];
  for (const name of cast) characterIds.push((await saveCharacter(novel.id, { name })).id);
  const chapterIds: number[] = [];
  for (const [i, chapter] of chapters.entries()) {
    const characters = (chapter.characters ?? []).map((index) => characterIds[index]);
    const saved = await saveChapter(novel.id, {
      title: `Capítulo ${i + 1}`,
      order_index: i + 1,
      characters: JSON.stringify(characters),
      metadata: chapter.metadata ?? "{}",
    });
    chapterIds.push(saved.id);
  }
  return { novelId: novel.id, chapterIds, characterIds };
}

async function openBoard(page: Page, novelId: number): Promise<Locator> {
  await page.goto(`${session.baseUrl}/novelas/editor?id=${novelId}`);
  await page.getByRole("button", { name: "Tablero de Trama" }).click();
  const board = page.getByTestId("plot-board");
  await board.locator(".react-flow__node").first().waitFor();
  // The mouse reaches only what the window shows.
  await board.evaluate((element) => element.scrollIntoView({ block: "end" }));
  return board;
}

const item = (board: Locator, id: string | number) => board.locator(`.react-flow__node[data-id="${id}"]`);
const handle = (board: Locator, id: string | number, side: string) => item(board, id).locator(`.react-flow__handle[data-handleid="${side}"]`);

async function centre(locator: Locator): Promise<{ x: number; y: number }> {
  const box = await locator.boundingBox();
  if (box === null) throw new Error("not on screen");
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

/** Presses at `from`, moves in steps and lets go at `to`, as a hand would. */
async function drag(page: Page, from: Locator, to: { x: number; y: number } | Locator): Promise<void> {
  const start = await centre(from);
  const end = "x" in to ? to : await centre(to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + 5, start.y + 5, { steps: 2 });
  await page.mouse.move(end.x, end.y, { steps: 12 });
  await page.mouse.up();
}

/** Draws a connection between two handles and names it in the prompt dialog. */
async function connect(page: Page, from: Locator, to: Locator, label: string, color?: string): Promise<void> {
  await drag(page, from, to);
  const dialog = page.getByRole("dialog", { name: "Plan Narrative Connection" });
  await dialog.getByText("¿Cómo llamarías a esta relación de trama?").waitFor();
  await dialog.getByPlaceholder("Ej: Causa del conflicto").fill(label);
  if (color !== undefined) await dialog.getByRole("radio", { name: color }).click();
  await dialog.getByRole("button", { name: "Confirmar" }).click();
  await dialog.waitFor({ state: "detached" });
}

const position = async (chapterId: number) =>
  (await session.sql<{ p: string | null }>(`SELECT json_extract(metadata, '$.position') AS p FROM chapters WHERE id = ${chapterId}`))[0]?.p;

const edgeRows = (novelId: number) =>
  session.sql<{ id: string; source: string; target: string; label: string; type: string; metadata: string }>(
    `SELECT id, source, target, label, type, metadata FROM plot_edges WHERE novel_id = ${novelId} ORDER BY rowid`,
  );

const boardNodes = async (novelId: number) =>
  JSON.parse((await session.sql<{ n: string }>(`SELECT json_extract(plotting_data, '$.nodes') AS n FROM novels WHERE id = ${novelId}`))[0]?.n ?? "null") as Array<{
    id: string;
    type: string;
    position: { x: number; y: number };
    data: Record<string, unknown>;
  }>;

describe("plot board with the database", () => {
  it("lays unplaced cards three to a row and stores a dragged card's place once, when the drag ends", async () => {
    const { page } = session;
    const seeded = await seedNovel("Tablero de arrastre", [{}, {}, {}, {}, { metadata: '{"position":{"x":1200,"y":40},"notebook":"x"}' }]);
    const board = await openBoard(page, seeded.novelId);
    const places = await board.locator(".react-flow__node").evaluateAll((nodes) =>
      nodes.map((node) => [node.getAttribute("data-id"), (node as HTMLElement).style.transform]),
    );
    expect(places).toEqual(
      [
        "translate(0px, 0px)",
        "translate(400px, 0px)",
        "translate(800px, 0px)",
        "translate(0px, 350px)",
        "translate(1200px, 40px)",
      ].map((place, i) => [String(seeded.chapterIds[i]), place]),
    );
    expect(await board.getByTestId("chapter-count").textContent()).toBe("5 Capítulos");

    const writes: string[] = [];
    page.on("request", (request) => {
      if (request.url().includes("/ipc/database/") && (request.postData() ?? "").includes("$.position")) writes.push(request.url());
    });
    const first = seeded.chapterIds[0]!;
    const card = item(board, first).getByTestId("board-chapter");
    const start = await centre(card);
    await drag(page, card.locator("p"), { x: start.x + 150, y: start.y + 120 });
    await expect.poll(() => position(first)).toMatch(/^\{"x":-?\d+(\.\d+)?,"y":-?\d+(\.\d+)?\}$/);
    const stored = JSON.parse((await position(first))!) as { x: number; y: number };
    expect(stored.x).toBeGreaterThan(50);
    expect(stored.y).toBeGreaterThan(50);
    expect(writes).toHaveLength(1);
    // Other keys of the metadata stay.
    expect(
      (await session.sql<{ m: string }>(`SELECT metadata AS m FROM chapters WHERE id = ${seeded.chapterIds[4]}`))[0]?.m,
    ).toBe('{"position":{"x":1200,"y":40},"notebook":"x"}');

    await openBoard(page, seeded.novelId);
    const shown = await item(board, first).evaluate((node) => (node as HTMLElement).style.transform.match(/-?[\d.]+/g)!.map(Number));
    expect(shown[0]).toBeCloseTo(stored.x, 2);
    expect(shown[1]).toBeCloseTo(stored.y, 2);
  }, 90_000);

  it("keeps a note, its text and a token after the workspace is reopened", async () => {
    const { page } = session;
    const seeded = await seedNovel("Tablero de notas", [{}], ["Ilse", "Oren"]);
    const board = await openBoard(page, seeded.novelId);
    await board.getByRole("button", { name: "Nota", exact: true }).click();
    const note = board.getByTestId("board-note");
    await note.getByRole("textbox", { name: "Nota" }).fill("Ojo: la daga");
    await board.getByRole("button", { name: "Personaje", exact: true }).click();
    await board.getByPlaceholder("Buscar personaje...").fill("RE");
    await board.getByRole("listbox", { name: "Personajes" }).getByRole("button", { name: "Oren" }).click();
    await board.getByTestId("board-token").waitFor();
    await expect.poll(() => boardNodes(seeded.novelId)).toEqual([
      { id: expect.stringMatching(/^note-\d+$/), type: "noteNode", position: { x: 100, y: 100 }, data: { content: "Ojo: la daga" } },
      {
        id: expect.stringMatching(new RegExp(`^char-${seeded.characterIds[1]}-\\d+$`)),
        type: "characterNode",
        position: { x: 100, y: 100 },
        data: { characterId: seeded.characterIds[1], name: "Oren", image: null },
      },
    ]);

    await openBoard(page, seeded.novelId);
    await expect.poll(() => board.getByTestId("board-note").getByRole("textbox").inputValue()).toBe("Ojo: la daga");
    await board.getByRole("img", { name: "Oren" }).waitFor();
  }, 90_000);

  it("stores a labelled, coloured connection once, also when drawn again after reopening", async () => {
    const { page } = session;
    const seeded = await seedNovel("Tablero de conexiones", [{}, {}, {}]);
    const [one, two] = seeded.chapterIds.map(String) as [string, string];
    let board = await openBoard(page, seeded.novelId);
    await connect(page, handle(board, one, "right"), handle(board, two, "left"), "Causa del conflicto", "#10b981");
    const expected = {
      id: `plot-${one}right-${two}left`,
      source: one,
      target: two,
      label: "Causa del conflicto",
      type: "custom",
      metadata: '{"color":"#10b981"}',
    };
    await expect.poll(() => edgeRows(seeded.novelId)).toEqual([expected]);
    expect(await board.getByTestId("connection-label").allTextContents()).toEqual(["Causa del conflicto"]);
    expect(await board.getByTestId("connection-count").textContent()).toBe("1 Conexiones");

    // The same handles again: still one. After reopening, the stored one has no handles and still counts.
    await connect(page, handle(board, one, "right"), handle(board, two, "left"), "otra vez");
    board = await openBoard(page, seeded.novelId);
    await connect(page, handle(board, one, "right"), handle(board, two, "left"), "y otra");
    await page.waitForTimeout(300);
    expect(await edgeRows(seeded.novelId)).toEqual([expected]);

    // Other handles, with no label: a second connection, drawn without a pill (in the colour chosen first
    // since the page loaded).
    await connect(page, handle(board, one, "right"), handle(board, two, "right"), "");
    await expect.poll(async () => (await edgeRows(seeded.novelId)).map((row) => [row.id, row.label, row.metadata])).toEqual([
      [expected.id, expected.label, expected.metadata],
      [`plot-${one}right-${two}right`, "", '{"color":"#ec4899"}'],
    ]);
    expect(await board.getByTestId("connection-label").count()).toBe(1);
    expect(await board.getByTestId("board-connection").count()).toBe(2);
  }, 90_000);

  it("counts but does not draw a connection to a deleted chapter, and keeps a path lit after a drag", async () => {
    const { page } = session;
    // Character 0 is in chapters 1 and 3; chapter 2 lists only character 1.
    const seeded = await seedNovel("Tablero de caminos", [{ characters: [0] }, { characters: [1] }, { characters: [0, 1] }, {}], ["Ilse", "Oren"]);
    const [one, two, three, four] = seeded.chapterIds.map(String) as [string, string, string, string];
    await saveEdges(seeded.novelId, [
      { id: "a", source: one, target: three, label: "sigue", type: "custom", data: { color: "#3b82f6" } },
      { id: "b", source: one, target: two, label: "", type: "custom", data: {} },
      { id: "c", source: three, target: four, label: "", type: "custom", data: {} },
    ]);
    await deleteChapter(seeded.novelId, four);
    const board = await openBoard(page, seeded.novelId);
    expect(await board.getByTestId("connection-count").textContent()).toBe("3 Conexiones");
    expect(await board.getByTestId("board-connection").count()).toBe(2);

    await board.getByRole("button", { name: "Caminos de Personaje" }).click();
    await board.getByRole("listbox", { name: "Caminos de Personaje" }).getByRole("button", { name: "Ilse" }).click();
    const dimmed = () =>
      board.getByTestId("board-chapter").evaluateAll((cards) => cards.map((card) => [card.getAttribute("data-chapter-id"), card.getAttribute("data-dimmed")]));
    const lit = () => board.getByTestId("board-connection").evaluateAll((edges) => edges.map((edge) => edge.getAttribute("data-lit")).sort());
    expect(await dimmed()).toEqual([[one, "false"], [two, "true"], [three, "false"]]);
    expect(await lit()).toEqual(["false", "true"]);

    const card = item(board, three).getByTestId("board-chapter");
    const start = await centre(card);
    await drag(page, card.locator("p"), { x: start.x + 60, y: start.y + 80 });
    await expect.poll(() => position(Number(three))).not.toBeNull();
    await page.waitForTimeout(300);
    expect(await dimmed()).toEqual([[one, "false"], [two, "true"], [three, "false"]]);
    expect(await lit()).toEqual(["false", "true"]);
    expect((await edgeRows(seeded.novelId)).map((row) => row.id)).toEqual(["a", "b", "c"]);
  }, 90_000);

  it("covers the window in full screen and leaves it when full screen ends by other means", async () => {
    const { page } = session;
    const seeded = await seedNovel("Tablero a pantalla completa", [{}]);
    const board = await openBoard(page, seeded.novelId);
    const covering = () =>
      board.evaluate((element) => {
        const box = element.getBoundingClientRect();
        return [document.fullscreenElement === document.documentElement, box.width === innerWidth && box.height === innerHeight];
      });
    await board.getByRole("button", { name: "Pantalla completa" }).click();
    await expect.poll(covering).toEqual([true, true]);
    // The dialogs the board opens stay in sight.
    await connect(page, handle(board, seeded.chapterIds[0]!, "right"), handle(board, seeded.chapterIds[0]!, "left"), "bucle");
    await page.evaluate(() => document.exitFullscreen());
    await expect.poll(covering).toEqual([false, false]);
    await board.getByRole("button", { name: "Pantalla completa" }).waitFor();
  }, 90_000);

  it("runs the diagnosis on every chapter and stored connection, and reports a failed call in a toast", async () => {
    const { page } = session;
    await saveAiSettings({ enabled: true, provider: "openai", keys: { openai: "sk-e2e-plot", gemini: "", claude: "" } });
    const seeded = await seedNovel("Tablero diagnosticado", [{ characters: [0] }, {}], ["Ilse"]);
    const [one, two] = seeded.chapterIds.map(String) as [string, string];
    await saveEdges(seeded.novelId, [
      { id: "d1", source: one, target: two, label: "traición", type: "custom", data: {} },
      { id: "d2", source: two, target: "999999", label: "", type: "custom", data: {} },
    ]);
    const board = await openBoard(page, seeded.novelId);
    // Only the first chapter on the board: the diagnosis still takes them all.
    await board.getByRole("button", { name: "Todos los Capítulos" }).click();
    await board.getByRole("listbox", { name: "Capítulos" }).getByRole("button", { name: "Capítulo 1" }).click();

    ai.reset();
    ai.replyText("openai", "1. 🕳️ Un hueco\n2. 🎭 Un giro\n3. 🔚 Un cierre", 500);
    await board.getByRole("button", { name: "Diagnóstico IA" }).click();
    expect(await board.getByRole("button", { name: "Analizando..." }).isDisabled()).toBe(true);
    const dialog = page.getByRole("dialog", { name: "Diagnóstico de Trama (IA)" });
    await dialog.getByText("1. 🕳️ Un hueco").waitFor();
    const rows = await session.sql<{ id: number; title: string; summary: string | null; characters: string }>(
      `SELECT id, title, summary, characters FROM chapters WHERE novel_id = ${seeded.novelId} ORDER BY order_index`,
    );
    const expected = diagnosisPrompt(rows, [
      { source: one, target: two, label: "traición" },
      { source: two, target: "999999", label: "" },
    ]);
    expect(expected).toContain(`"characters":[${seeded.characterIds[0]}]`);
    expect(ai.requests).toHaveLength(1);
    expect(ai.requests[0]?.body).toMatchObject({ messages: [{ role: "system", content: expected }, { role: "user", content: "" }] });
    await dialog.getByRole("button", { name: "Entendido" }).click();
    await dialog.waitFor({ state: "detached" });

    ai.reply("openai", { status: 500, body: errorBody("openai", "Servidor caído") });
    await board.getByRole("button", { name: "Diagnóstico IA" }).click();
    await page.getByText("Error en el diagnóstico").waitFor();
    expect(await page.getByText("Servidor caído").count()).toBe(0);
    expect(await board.getByRole("button", { name: "Diagnóstico IA" }).isEnabled()).toBe(true);
  }, 90_000);
});
