import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { whenIdle, type TimeLeft } from "./whenIdle";

describe("work done when the page is idle", () => {
  beforeEach(() => {
    vi.useFakeTimers();
  });
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
  });

  /** A job of `items` pieces that does one piece per millisecond of the slice it is given. */
  function job(items: number) {
    let done = 0;
    const slices: number[] = [];
    const slice = (timeLeft: TimeLeft) => {
      let inSlice = 0;
      while (done < items && timeLeft() > 0) {
        done += 1;
        inSlice += 1;
        vi.advanceTimersByTime(1);
      }
      slices.push(inSlice);
      return done === items;
    };
    return { slice, done: () => done, slices };
  }

  it.each([
    { name: "idle callbacks, 5 ms each", idle: true, items: 12, slices: [5, 5, 2] },
    { name: "no idle callbacks: timer slices of 8 ms", idle: false, items: 20, slices: [8, 8, 4] },
  ])("$name: slices until the work is done, then stops", async ({ idle, items, slices }) => {
    if (idle) {
      vi.stubGlobal("requestIdleCallback", (run: IdleRequestCallback) =>
        setTimeout(() => {
          const end = performance.now() + 5;
          run({ didTimeout: false, timeRemaining: () => Math.max(0, end - performance.now()) });
        }, 10),
      );
      vi.stubGlobal("cancelIdleCallback", (handle: ReturnType<typeof setTimeout>) => clearTimeout(handle));
    } else {
      vi.stubGlobal("requestIdleCallback", undefined);
    }
    const work = job(items);
    whenIdle(work.slice);
    expect(work.done()).toBe(0);
    await vi.runAllTimersAsync();
    expect(work.done()).toBe(items);
    expect(work.slices).toEqual(slices);
  });

  it("runs no further slice once cancelled", async () => {
    vi.stubGlobal("requestIdleCallback", undefined);
    const work = job(100);
    const cancel = whenIdle(work.slice);
    await vi.advanceTimersByTimeAsync(60);
    expect(work.slices).toEqual([8]);
    cancel();
    await vi.runAllTimersAsync();
    expect(work.done()).toBe(8);
  });
});
