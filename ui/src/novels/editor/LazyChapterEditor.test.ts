// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";

const code = vi.hoisted(() => {
  const cancelWarmUp = vi.fn();
  return { loaded: vi.fn(), cancelWarmUp, warmUp: vi.fn(() => cancelWarmUp) };
});

vi.mock("./editorCode", () => {
  code.loaded();
  return { ChapterEditor: () => null, warmUpChapterEditor: code.warmUp };
});

const { warmUpChapterEditor } = await import("./LazyChapterEditor");

afterEach(() => {
  vi.useRealTimers();
  vi.clearAllMocks();
});

describe("loading the editor's code while the page is idle", () => {
  it("loads nothing before the page is idle, and nothing at all when cancelled first", async () => {
    vi.useFakeTimers();
    const cancel = warmUpChapterEditor();
    expect(code.loaded).not.toHaveBeenCalled();
    cancel();
    await vi.runAllTimersAsync();
    expect(code.warmUp).not.toHaveBeenCalled();
  });

  it("warms the editor up once its code is in, and a later cancel reaches that warm-up", async () => {
    vi.useFakeTimers();
    const cancel = warmUpChapterEditor();
    await vi.runAllTimersAsync();
    await vi.dynamicImportSettled();
    expect(code.warmUp).toHaveBeenCalledTimes(1);
    cancel();
    expect(code.cancelWarmUp).toHaveBeenCalledTimes(1);
  });
});
