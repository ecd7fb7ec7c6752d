// @vitest-environment jsdom
import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useWorkspaceToast } from "./useWorkspaceToast";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("workspace toast", () => {
  it("replaces the shown message, and an earlier message's timer clears a later one early", () => {
    const { result } = renderHook(() => useWorkspaceToast());
    act(() => result.current.show("Guardado"));
    expect(result.current.toast).toEqual({ message: "Guardado", kind: "success" });

    act(() => vi.advanceTimersByTime(2000));
    act(() => result.current.show("Falló", "error"));
    expect(result.current.toast).toEqual({ message: "Falló", kind: "error" });

    act(() => vi.advanceTimersByTime(1000));
    expect(result.current.toast).toBeNull();
  });

  it("clears a lone message after three seconds, or at once from its close button", () => {
    const { result } = renderHook(() => useWorkspaceToast());
    act(() => result.current.show("Uno"));
    act(() => vi.advanceTimersByTime(2999));
    expect(result.current.toast?.message).toBe("Uno");
    act(() => vi.advanceTimersByTime(1));
    expect(result.current.toast).toBeNull();

    act(() => result.current.show("Dos"));
    act(() => result.current.close());
    expect(result.current.toast).toBeNull();
  });
});
