// @vitest-environment jsdom
// The editor on the fallback store (no host here), inside the frame's providers.
import type { Editor } from "@tiptap/core";
import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { mockStorage } from "@/data/fallback/mockStorage";
import { fallbackStorage } from "@/data/fallback/storage";
import { keepChapterRescue, readChapterRescue } from "@/data/stores/chapterRescue";
import { getDailyStats } from "@/data/stores/writingStats";
import { withFrame } from "@/frame/testing/frameTestKit";
import { ChapterEditor } from "./index";
import { settleAllSavers } from "./savers";

// jsdom lays nothing out and its ranges have no boxes; ProseMirror asks for them to scroll the caret into view.
Range.prototype.getClientRects ??= () => [] as unknown as DOMRectList;
Range.prototype.getBoundingClientRect ??= () => new DOMRect();

afterEach(async () => {
  cleanup();
  await settleAllSavers();
});
beforeEach(() => fallbackStorage().clear());

function seed(content = "<p>Había una vez</p>") {
  const novel = mockStorage.saveNovel({ title: "La Torre" });
  const chapter = mockStorage.saveChapter(novel.id, { title: "Capítulo 1", content, word_count: 3, characters: "[]", order_index: 1 });
  return { novel, chapter };
}

function storedChapter(novelId: unknown) {
  return mockStorage.getChapters(novelId)[0];
}

/** `beforeOpening` runs on the seeded store, before the editor reads the chapter. */
async function openEditor(content?: string, beforeOpening?: (ids: { novelId: number; chapterId: number }) => void) {
  const { novel, chapter } = seed(content);
  beforeOpening?.({ novelId: novel.id, chapterId: chapter.id });
  const onClose = vi.fn();
  const onChapterSaved = vi.fn();
  render(withFrame(<ChapterEditor novel={novel} chapterId={chapter.id} onClose={onClose} onChapterSaved={onChapterSaved} />));
  const surface = await waitFor(
    () => {
      const found = document.querySelector<HTMLElement & { editor?: Editor }>(".ProseMirror");
      if (found?.editor === undefined) throw new Error("the editor is not there yet");
      return found as HTMLElement & { editor: Editor };
    },
    { timeout: 5000 },
  );
  return { novel, chapter, editor: surface.editor, surface, onClose, onChapterSaved };
}

describe("chapter editor", { timeout: 20_000 }, () => {
  it("shows the chapter, counts its words live and saves the text a second after the last change", async () => {
    const { novel, editor, surface, onChapterSaved } = await openEditor();
    expect(screen.getByLabelText("Título del capítulo")).toHaveProperty("value", "Capítulo 1");
    expect(surface.getAttribute("lang")).toBe("es-MX");
    expect(surface.getAttribute("spellcheck")).toBe("true");
    expect(screen.getByTestId("word-count").textContent).toBe("3 Palabras");

    act(() => {
      editor.commands.setTextSelection(editor.state.doc.content.size - 1);
      editor.commands.insertContent(" un dragón");
    });
    await waitFor(() => expect(screen.getByTestId("word-count").textContent).toBe("5 Palabras"));
    expect(storedChapter(novel.id)?.content).toBe("<p>Había una vez</p>");

    await waitFor(() => expect(storedChapter(novel.id)?.content).toBe("<p>Había una vez un dragón</p>"), { timeout: 3000 });
    expect(storedChapter(novel.id)?.word_count).toBe(5);
    expect((await getDailyStats()).map((day) => day.words_count)).toEqual([2]);
    expect(onChapterSaved).toHaveBeenLastCalledWith(expect.objectContaining({ content: "<p>Había una vez un dragón</p>", word_count: 5 }));
  });

  it("takes up the rescue copy of a save that never arrived: shown, then saved and counted like an edit", async () => {
    const rescued = "<p>Había una vez un dragón</p>";
    const { novel, chapter, editor } = await openEditor(undefined, (ids) =>
      keepChapterRescue({ ...ids, html: rescued, wordCount: 5, countedWords: 3, baseTexts: ["<p>Había una vez</p>"] }),
    );
    expect(editor.getHTML()).toBe(rescued);
    expect(screen.getByTestId("word-count").textContent).toBe("5 Palabras");
    await waitFor(() => expect(storedChapter(novel.id)?.content).toBe(rescued), { timeout: 3000 });
    expect(storedChapter(novel.id)?.word_count).toBe(5);
    expect((await getDailyStats()).map((day) => day.words_count)).toEqual([2]);
    expect(readChapterRescue(novel.id, chapter.id)).toBeNull();
  });

  it("drops a rescue copy when the chapter was written since by someone else", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const { novel, chapter, editor } = await openEditor(undefined, (ids) =>
      keepChapterRescue({ ...ids, html: "<p>Viejo</p>", wordCount: 1, countedWords: 0, baseTexts: ["<p>Otro texto</p>"] }),
    );
    expect(editor.getHTML()).toBe("<p>Había una vez</p>");
    expect(readChapterRescue(novel.id, chapter.id)).toBeNull();
  });

  it("writes the title on every keystroke", async () => {
    const { novel } = await openEditor();
    const title = screen.getByLabelText("Título del capítulo");
    await userEvent.clear(title);
    await userEvent.type(title, "Prólogo");
    await waitFor(() => expect(storedChapter(novel.id)?.title).toBe("Prólogo"));
  });

  it("adds the selection to the lexicon, marks it and keeps the text as it was", async () => {
    const { novel, editor, surface } = await openEditor("<p>Llegó Falken al</p><p>salón</p>");
    act(() => {
      editor.commands.setTextSelection({ from: 7, to: 23 });
    });
    await userEvent.click(screen.getByRole("button", { name: "Agregar selección al Lexicón" }));
    await waitFor(() => expect(mockStorage.getLexicon(novel.id).map((entry) => entry.word)).toEqual(["Falken al salón"]));
    expect(await screen.findByText('"Falken al salón" agregada al lexicón')).toBeTruthy();

    act(() => {
      editor.commands.setTextSelection({ from: 7, to: 13 });
    });
    await userEvent.click(screen.getByRole("button", { name: "Agregar selección al Lexicón" }));
    await waitFor(() => expect(surface.querySelector(".lexicon-word")?.textContent).toBe("Falken"));
    const mark = surface.querySelector(".lexicon-word");
    expect(mark?.getAttribute("title")).toBe("Palabra en el Lexicón de la Obra");
    expect(mark?.getAttribute("spellcheck")).toBe("false");
    expect(editor.getHTML()).toBe("<p>Llegó Falken al</p><p>salón</p>");
  });

  it("inserts Latin quotes with the caret between them, and an em dash and an ellipsis in place of a selection", async () => {
    const { editor } = await openEditor("<p>Dijo</p>");
    act(() => {
      editor.commands.setTextSelection(5);
    });
    await userEvent.click(screen.getByRole("button", { name: "Insertar Comillas Latinas (« »)" }));
    act(() => {
      editor.commands.insertContent("hola");
    });
    expect(editor.getHTML()).toBe("<p>Dijo« hola»</p>");
    act(() => {
      editor.commands.setTextSelection({ from: 1, to: 5 });
    });
    await userEvent.click(screen.getByRole("button", { name: "Insertar Guion Largo (—)" }));
    await userEvent.click(screen.getByRole("button", { name: "Insertar Puntos Suspensivos (…)" }));
    expect(editor.getHTML()).toBe("<p>—…« hola»</p>");
  });

  it("hides the side panel in zen mode and brings it back as it was, full screen or not", async () => {
    // No host here: the full-screen requests fail, are logged, and zen mode switches all the same.
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    await openEditor();
    const sidePanel = () => screen.queryByRole("complementary", { name: "Panel del capítulo" });
    await userEvent.click(screen.getByRole("tab", { name: "Lexicón" }));
    expect(within(sidePanel()!).getByText("Tu diccionario está vacío.")).toBeTruthy();

    await userEvent.click(screen.getByRole("button", { name: "Activar Modo Zen" }));
    await waitFor(() => expect(sidePanel()).toBeNull());
    expect(screen.queryByRole("button", { name: "Finalizar Edición" })).toBeNull();

    await userEvent.click(screen.getByRole("button", { name: "Salir del Modo Zen" }));
    await waitFor(() => expect(sidePanel()).not.toBeNull());
    expect(screen.getByRole("tab", { name: "Lexicón", selected: true })).toBeTruthy();
    await waitFor(() =>
      expect(logged.mock.calls.map(([message]) => message)).toEqual(["OS Fullscreen not supported", "OS Fullscreen revert not supported"]),
    );
  });

  it("opens at most one surface panel; the settings button closes the panel it shows", async () => {
    await openEditor();
    await userEvent.click(screen.getByRole("button", { name: "Historial de Versiones" }));
    expect(await screen.findByText("No hay versiones.")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Referencia Rápida" }));
    await waitFor(() => expect(screen.queryByText("No hay versiones.")).toBeNull());
    expect(screen.getByText("Sin personajes.")).toBeTruthy();

    const settings = screen.getByRole("button", { name: "Configuración de Capítulo" });
    expect(settings.getAttribute("aria-pressed")).toBe("true");
    await userEvent.click(settings);
    await waitFor(() => expect(screen.queryByRole("complementary", { name: "Panel del capítulo" })).toBeNull());
  });
});
