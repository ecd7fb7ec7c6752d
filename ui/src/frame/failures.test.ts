import { afterEach, describe, expect, it, vi } from "vitest";
import { runLogged } from "./failures";

afterEach(() => vi.restoreAllMocks());

describe("an action nobody awaits", () => {
  it.each([
    { outcome: "succeeds", action: () => Promise.resolve(1), followed: true, logged: [] as unknown[][] },
    { outcome: "fails", action: () => Promise.reject(new Error("disco lleno")), followed: false, logged: [["Error saving:", new Error("disco lleno")]] },
  ])("runs its follow-up only when it $outcome, and logs a failure", async ({ action, followed, logged }) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const then = vi.fn();
    runLogged("Error saving:", action, then);
    await vi.waitFor(() => expect(then.mock.calls.length + error.mock.calls.length).toBe(1));
    expect(then).toHaveBeenCalledTimes(followed ? 1 : 0);
    expect(error.mock.calls).toEqual(logged);
  });
});
