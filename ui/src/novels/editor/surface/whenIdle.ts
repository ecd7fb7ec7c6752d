// Work that may wait until the page has nothing else to do, in slices that stop when the idle time runs
// out. Where the browser has no idle callbacks, a short timer stands in with a slice of a few milliseconds.

export type TimeLeft = () => number;

const FALLBACK_DELAY_MS = 50;
const FALLBACK_SLICE_MS = 8;

/** Runs `slice` when idle, again and again while it answers false (more to do); gives a cancel. */
export function whenIdle(slice: (timeLeft: TimeLeft) => boolean): () => void {
  let cancelled = false;
  let cancelNext = () => undefined as void;
  const schedule = () => {
    if (typeof requestIdleCallback === "function") {
      const handle = requestIdleCallback((deadline) => run(() => deadline.timeRemaining()));
      cancelNext = () => cancelIdleCallback(handle);
    } else {
      const handle = setTimeout(() => {
        const end = performance.now() + FALLBACK_SLICE_MS;
        run(() => end - performance.now());
      }, FALLBACK_DELAY_MS);
      cancelNext = () => clearTimeout(handle);
    }
  };
  const run = (timeLeft: TimeLeft) => {
    if (!cancelled && !slice(timeLeft)) schedule();
  };
  schedule();
  return () => {
    cancelled = true;
    cancelNext();
  };
}
