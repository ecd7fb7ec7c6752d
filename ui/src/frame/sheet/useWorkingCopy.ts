// The working copy of a full-window editor: built from the record it is opened on, edited freely, and
// compared with what was built (or stored since) only when someone asks whether there are unsaved edits.
import { useCallback, useRef, useState } from "react";

export interface WorkingCopy<W> {
  value: W;
  update: (change: (value: W) => W) => void;
  /** An edit that the store already holds (written at once): it changes the copy without making it unsaved. */
  updateStored: (change: (value: W) => W) => void;
  /** Whether the copy differs from what it was built from. */
  isDirty: () => boolean;
}

const same = (a: unknown, b: unknown) => a === b || JSON.stringify(a) === JSON.stringify(b);

/**
 * Rebuilds the copy whenever `source` changes (by identity) or the editor opens again, so edits of an
 * earlier opening are dropped. Openers keep the record in state so that its identity is stable.
 */
export function useWorkingCopy<S, W>(source: S, open: boolean, build: (source: S) => W): WorkingCopy<W> {
  const [state, setState] = useState(() => ({ source, open, value: build(source) }));
  const baseline = useRef<W>(state.value);

  let current = state;
  if (state.source !== source || (open && !state.open)) {
    current = { source, open, value: build(source) };
    baseline.current = current.value;
    setState(current);
  } else if (state.open !== open) {
    current = { ...state, open };
    setState(current);
  }

  const update = useCallback((change: (value: W) => W) => {
    setState((shown) => ({ ...shown, value: change(shown.value) }));
  }, []);
  const updateStored = useCallback((change: (value: W) => W) => {
    baseline.current = change(baseline.current);
    setState((shown) => ({ ...shown, value: change(shown.value) }));
  }, []);
  const latest = useRef(current.value);
  latest.current = current.value;
  const isDirty = useCallback(() => !same(latest.current, baseline.current), []);

  return { value: current.value, update, updateStored, isDirty };
}
