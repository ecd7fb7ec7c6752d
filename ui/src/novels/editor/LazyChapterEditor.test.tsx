// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";

const code = vi.hoisted(() => {
  const cancelWarmUp = vi.fn();
  return { loads: 0, cancelWarmUp, warmUp: vi.fn(() => cancelWarmUp) };
});

vi.mock("./editorCode", () => {
  code.loads += 1;
  return { ChapterEditor: () => <p>editor</p>, warmUpChapterEditor: code.warmUp };
});

/** A fresh copy of the module: nothing loaded, nothing wanted yet. */
async function freshModule() {
  vi.resetModules();
  return import("./LazyChapterEditor");
}

const PROPS = { novel: { id: 1, title: "T", language: "" }, chapterId: 1, onClose: () => undefined };

afterEach(() => {
  cleanup();
  vi.clearAllMocks();
  vi.restoreAllMocks();
  code.loads = 0;
});

describe("loading the editor's code ahead of the first chapter", () => {
  it("asks for the code at once and warms the editor up once it is in; the cancel reaches the warm-up", async () => {
    const { warmUpChapterEditor } = await freshModule();
    const cancel = warmUpChapterEditor();
    await vi.dynamicImportSettled();
    expect(code.loads).toBe(1);
    expect(code.warmUp).toHaveBeenCalledTimes(1);
    cancel();
    expect(code.cancelWarmUp).toHaveBeenCalledTimes(1);
  });

  it("starts no warm-up for a page that went away before the code came in", async () => {
    const { warmUpChapterEditor } = await freshModule();
    warmUpChapterEditor()();
    await vi.dynamicImportSettled();
    expect(code.warmUp).not.toHaveBeenCalled();
  });

  it("starts no warm-up once a chapter was opened, and shows the editor when its code is in", async () => {
    const { ChapterEditor, warmUpChapterEditor } = await freshModule();
    warmUpChapterEditor();
    render(<ChapterEditor {...PROPS} />);
    expect(screen.getByRole("status", { name: "Cargando" })).toBeTruthy();
    await act(() => vi.dynamicImportSettled());
    expect(screen.getByText("editor")).toBeTruthy();
    expect(code.warmUp).not.toHaveBeenCalled();
  });

  it("says so when the code cannot be loaded, and asks for it again at the next opening", async () => {
    const logged = vi.spyOn(console, "error").mockImplementation(() => undefined);
    let attempts = 0;
    vi.doMock("./editorCode", () => {
      attempts += 1;
      if (attempts === 1) throw new Error("chunk missing");
      return { ChapterEditor: () => <p>editor</p>, warmUpChapterEditor: code.warmUp };
    });
    const { ChapterEditor } = await freshModule();
    render(<ChapterEditor {...PROPS} />);
    await act(() => vi.dynamicImportSettled());
    expect(screen.getByText("No se pudo abrir el editor")).toBeTruthy();
    expect(logged).toHaveBeenCalledWith("Error loading the chapter editor:", expect.any(Error));
    cleanup();
    render(<ChapterEditor {...PROPS} />);
    await act(() => vi.dynamicImportSettled());
    expect(screen.getByText("editor")).toBeTruthy();
    expect(attempts).toBe(2);
  });
});
