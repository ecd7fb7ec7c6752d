// @vitest-environment jsdom
import { act, renderHook, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { AI_PROMPTS } from "@/ai";
import type { OpenChapter } from "../openChapter";
import { useChapterAi, type ChapterAiInput } from "./useChapterAi";

const LONG_HTML = `<p>${"Érase una vez un reino junto al mar, ".repeat(3)}</p>`;

function setUp(analyze: (text: string, instructions: string) => Promise<string>, content = LONG_HTML) {
  const chapter = { id: 1, novel_id: 1, content, characters: [], metadata: {}, summary: "Lo que escribí yo" } as unknown as OpenChapter;
  const input: ChapterAiInput = {
    chapter,
    cast: [],
    lexiconWords: ["dracma"],
    toast: vi.fn(),
    updateChapterMetadata: vi.fn(),
    replaceDocument: vi.fn(),
  };
  vi.spyOn(console, "error").mockImplementation(() => {});
  const hook = renderHook(() => useChapterAi(input, analyze));
  return { input, hook };
}

describe("Auto-resumir", () => {
  it.each<[string, string, () => Promise<string>, { summary?: string; toast: [string, string] }]>([
    ["writes the trimmed answer over the writer's summary", LONG_HTML, async () => "  Un resumen.\n", { summary: "Un resumen.", toast: ["Resumen generado correctamente", "success"] }],
    ["refuses a chapter shorter than 50 characters", "<p>Corto pero no vacío, de cuarenta letras.</p>", async () => "x", { toast: ["Escribe un poco más para poder resumir el capítulo.", "error"] }],
    ["reports an empty answer", LONG_HTML, async () => " ", { toast: ["La IA no devolvió ningún resumen.", "error"] }],
    ["shows the service's message", LONG_HTML, () => Promise.reject(new Error("La IA no está activada en los ajustes.")), { toast: ["La IA no está activada en los ajustes.", "error"] }],
    ["falls back to its own message", LONG_HTML, () => Promise.reject(new Error("")), { toast: ["Error al generar el resumen", "error"] }],
  ])("%s", async (_, content, answer, outcome) => {
    const analyze = vi.fn(answer);
    const { input, hook } = setUp(analyze, content);
    act(() => hook.result.current.summarise());
    await waitFor(() => expect(input.toast).toHaveBeenCalledWith(...outcome.toast));
    expect(hook.result.current.summarising).toBe(false);
    if (outcome.summary === undefined) expect(input.updateChapterMetadata).not.toHaveBeenCalled();
    else expect(input.updateChapterMetadata).toHaveBeenCalledWith("summary", outcome.summary);
    if (analyze.mock.calls.length > 0) expect(analyze).toHaveBeenCalledWith(content, AI_PROMPTS.CHAPTER_SUMMARY);
  });
});

describe("the style tools", () => {
  it("show the answer without its fence, and apply a spelling correction as sanitised HTML", async () => {
    let finish: (answer: string) => void = () => {};
    const analyze = vi.fn((_text: string, _instructions: string) => new Promise<string>((resolve) => (finish = resolve)));
    const { input, hook } = setUp(analyze);
    act(() => hook.result.current.runTool("spellcheck"));
    expect(hook.result.current.tools).toMatchObject({ state: "running", tool: { label: "Corrección Ortográfica" } });
    expect(analyze.mock.calls[0]?.[1]).toBe(`${AI_PROMPTS.FULL_SPELLCHECK}\n\nPALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): dracma`);

    act(() => hook.result.current.runTool("twist"));  // one call at a time
    expect(analyze).toHaveBeenCalledTimes(1);

    await act(async () => finish('```html\n<p>Érase <img src=x onerror="alert(1)">una vez.</p>\n```'));
    expect(hook.result.current.tools).toMatchObject({ state: "answer", answer: '<p>Érase <img src=x onerror="alert(1)">una vez.</p>' });
    act(() => hook.result.current.applyCorrection());
    expect(input.replaceDocument).toHaveBeenCalledWith("<p>Érase una vez.</p>");
    expect(input.toast).toHaveBeenCalledWith("Corrección aplicada al texto", "success");
    expect(hook.result.current.tools).toEqual({ state: "list" });
  });

  it.each<[string, string, () => Promise<string>, string]>([
    ["a text under 10 characters", "<p>Hola</p>", async () => "x", "Escribe un poco más antes de analizar el estilo."],
    ["a failing call", LONG_HTML, () => Promise.reject(new Error("Claude Error: invalid x-api-key")), "Claude Error: invalid x-api-key"],
    ["a failure without a message", LONG_HTML, () => Promise.reject(new Error("")), "Error en el análisis"],
  ])("after %s go back to the list with a toast", async (_, content, answer, message) => {
    const { input, hook } = setUp(vi.fn(answer), content);
    act(() => hook.result.current.runTool("pacing"));
    await waitFor(() => expect(input.toast).toHaveBeenCalledWith(message, "error"));
    expect(hook.result.current.tools).toEqual({ state: "list" });
  });
});
