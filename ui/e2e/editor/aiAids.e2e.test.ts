// The chapter's AI aids in Chromium against serve mode and the local stand-in of OpenAI.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { AI_PROMPTS } from "@/ai";
import { today } from "@/data/clock";
import { saveAiSettings } from "@/data/stores/aiSettings";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { startHostSession, type HostSession } from "../novels/session";
import { startAiProviders, type AiProviders } from "../support/aiProviders";
import { editorHtml, openChapter } from "./editorPage";

const TEXT = "<p>Era una noche oscura y tormentosa en el faro de la costa norte.</p>";
const CORRECTED = "<p>Era una noche oscura y tormentosa en el faro de la costa norte, sin luna.</p>";
const SAVED = { timeout: 8000, interval: 200 };

let ai: AiProviders;
let session: HostSession;
let novelId: number;
let chapters = 0;
// Requests for the addresses the hostile answer names (its picture, frame and style).
const strayRequests: string[] = [];

beforeAll(async () => {
  ai = await startAiProviders();
  session = await startHostSession({ env: ai.env });
  session.page.on("request", (request) => {
    const url = new URL(request.url());
    if (url.pathname === "/x" || url.pathname.startsWith("/x-")) strayRequests.push(url.pathname);
  });
  await saveAiSettings({ enabled: true, provider: "openai", keys: { openai: "sk-e2e-editor", gemini: "", claude: "" } });
  novelId = (await saveNovel({ title: "El Faro" })).id;
});
afterAll(async () => {
  await session?.close();
  await ai?.close();
});
beforeEach(() => ai.reset());

async function openNewChapter(content: string): Promise<number> {
  chapters += 1;
  const title = `Capítulo ${chapters}`;
  const chapter = await saveChapter(novelId, { title, content, summary: "Lo que escribí yo", characters: "[]", metadata: "{}", order_index: chapters });
  await openChapter(session.page, session.baseUrl, novelId, title);
  return chapter.id;
}

async function row(id: number): Promise<{ content: string; word_count: number; summary: string }> {
  const [found] = await session.sql<{ content: string; word_count: number; summary: string }>(
    `SELECT content, word_count, summary FROM chapters WHERE id = ${id}`,
  );
  if (found === undefined) throw new Error(`no chapter ${id}`);
  return found;
}

async function wordsToday(): Promise<number> {
  const [day] = await session.sql<{ words_count: number }>(`SELECT words_count FROM writing_stats WHERE date = '${today()}'`);
  return day?.words_count ?? 0;
}

async function openAiTab(): Promise<void> {
  await session.page.getByRole("tab", { name: "Asistente IA" }).click();
  await session.page.getByText("Analiza tu escritura para mejorar la calidad narratva.").waitFor();
}

describe("Auto-resumir", () => {
  it("asks OpenAI with the chapter's HTML and writes the answer over the summary", async () => {
    const id = await openNewChapter(TEXT);
    ai.replyText("openai", "  El faro queda a oscuras.  ", 400);
    const button = session.page.getByTitle("Generar resumen con IA");
    await button.click();
    await session.page.getByText("Generando...").waitFor();
    expect(await button.isDisabled()).toBe(true);
    await session.page.getByText("Resumen generado correctamente").waitFor();
    await expect.poll(async () => (await row(id)).summary, SAVED).toBe("El faro queda a oscuras.");
    expect(await session.page.getByLabel("Resumen del Capítulo").inputValue()).toBe("El faro queda a oscuras.");
    expect(ai.requests).toHaveLength(1);
    expect(ai.requests[0]?.body).toMatchObject({
      messages: [
        { role: "system", content: AI_PROMPTS.CHAPTER_SUMMARY },
        { role: "user", content: TEXT },
      ],
    });
  });
});

describe("the style tools", () => {
  it("show a tool's answer as text, and go back to the list", async () => {
    await openNewChapter(TEXT);
    await openAiTab();
    ai.replyText("openai", "1. Voz en tercera persona.\n2. Tono sombrío.", 400);
    await session.page.getByRole("button", { name: "Voz Narrativa" }).click();
    await session.page.getByText("Analizando Escritura...").waitFor();
    const answer = session.page.getByTestId("ai-answer");
    await answer.waitFor();
    expect(await answer.innerText()).toBe("1. Voz en tercera persona.\n2. Tono sombrío.");
    expect(ai.requests[0]?.body).toMatchObject({ messages: [{ content: AI_PROMPTS.STYLE_AND_VOICE }, { content: TEXT }] });
    await session.page.getByRole("button", { name: "Finalizar Análisis" }).click();
    await session.page.getByRole("button", { name: "Repeticiones" }).waitFor();
  });

  it("apply a spelling correction as an ordinary edit: saved, counted like typing, undone with Ctrl+Z", async () => {
    const id = await openNewChapter(TEXT);
    await expect.poll(async () => (await row(id)).word_count).toBe(0);
    const before = await wordsToday();
    await openAiTab();
    ai.replyText("openai", `\`\`\`html\n${CORRECTED}\n\`\`\``);
    await session.page.getByRole("button", { name: "Corrección Ortográfica" }).click();
    await session.page.getByText("Vista Previa (Texto con formato):").waitFor();
    expect(await session.page.getByTestId("ai-answer").innerHTML()).toBe(CORRECTED);

    await session.page.getByRole("button", { name: "Aplicar al Editor" }).click();
    await session.page.getByText("Corrección aplicada al texto").waitFor();
    expect(await editorHtml(session.page)).toBe(CORRECTED);
    await expect.poll(async () => (await row(id)).content, SAVED).toBe(CORRECTED);
    expect((await row(id)).word_count).toBe(15);
    // The stored count started at 0, so the whole text counts as written today, once.
    expect(await wordsToday()).toBe(before + 15);

    await session.page.locator(".ProseMirror").click();
    await session.page.keyboard.press("Control+z");
    expect(await editorHtml(session.page)).toBe(TEXT);
    await expect.poll(async () => (await row(id)).content, SAVED).toBe(TEXT);
  });

  it("run nothing an answer carries: no script, no handler, no picture", async () => {
    await openNewChapter(TEXT);
    await openAiTab();
    const hostile =
      '<p>Hola</p><img src="x" onerror="window.__answerRan = 1"><script>window.__answerRan = 2</script>' +
      '<iframe src="/x-frame"></iframe><p style="background:url(/x-style)" onclick="window.__answerRan = 3">texto</p>';
    ai.replyText("openai", hostile);
    await session.page.getByRole("button", { name: "Corrección Ortográfica" }).click();
    const preview = session.page.getByTestId("ai-answer");
    await preview.waitFor();
    expect(await preview.innerHTML()).toBe("<p>Hola</p><p>texto</p>");
    await session.page.getByText("texto", { exact: true }).click();

    // As plain text, the same answer is only characters.
    await session.page.getByRole("button", { name: "VOLVER", exact: true }).click();
    await session.page.getByRole("button", { name: "Giro Inesperado" }).click();
    await session.page.getByRole("heading", { name: "Giro Inesperado" }).waitFor();
    expect(await session.page.getByTestId("ai-answer").innerText()).toBe(hostile);

    expect(await session.page.evaluate(() => (window as unknown as { __answerRan?: number }).__answerRan)).toBeUndefined();
    expect(strayRequests).toEqual([]);
  });
});
