// One shape for anything a page reads before it can show it: still loading, not there, or ready.
// Pages switch on `state`, so no view ever sees half-loaded data.

export type Loadable<T> = { state: "loading" } | { state: "missing" } | { state: "ready"; value: T };

export const LOADING: Loadable<never> = { state: "loading" };
export const MISSING: Loadable<never> = { state: "missing" };
export const ready = <T,>(value: T): Loadable<T> => ({ state: "ready", value });

/** The value when ready, else null. */
export function readyValue<T>(loadable: Loadable<T>): T | null {
  return loadable.state === "ready" ? loadable.value : null;
}
