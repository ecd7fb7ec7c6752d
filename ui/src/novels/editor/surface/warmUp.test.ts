// @vitest-environment jsdom
import { Editor } from "@tiptap/core";
import { afterEach, describe, expect, it, vi } from "vitest";
import { chapterEditorMade, resetWarmUpForTests, warmUpChapterEditor } from "./warmUp";

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  resetWarmUpForTests();
});

describe("warming the editor up", () => {
  it("builds one editor when the page is idle, runs an edit through it and throws it away, once per page", async () => {
    vi.useFakeTimers();
    const destroy = Editor.prototype.destroy;
    const texts: string[] = [];
    const built = vi.spyOn(Editor.prototype, "destroy").mockImplementation(function (this: Editor) {
      texts.push(this.state.doc.textContent);
      destroy.call(this);
    });
    warmUpChapterEditor();
    expect(built).not.toHaveBeenCalled();
    await vi.runAllTimersAsync();
    expect(built).toHaveBeenCalledTimes(1);
    expect((built.mock.contexts[0] as Editor).isDestroyed).toBe(true);
    expect(texts[0]).toContain("Fin.");
    warmUpChapterEditor();
    await vi.runAllTimersAsync();
    expect(built).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["the page goes away first", () => warmUpChapterEditor()()],
    ["a chapter editor is made first", () => (warmUpChapterEditor(), chapterEditorMade())],
  ])("does nothing when %s", async (_case, before) => {
    vi.useFakeTimers();
    const built = vi.spyOn(Editor.prototype, "destroy");
    before();
    await vi.runAllTimersAsync();
    expect(built).not.toHaveBeenCalled();
  });
});
