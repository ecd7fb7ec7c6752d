import { useEffect, useRef } from "react";
import { guardLeaving } from "./router";

/** While `active`, a move to another page first runs `ask(proceed)` (a confirmation that calls `proceed`). */
export function useLeaveGuard(active: boolean, ask: (proceed: () => void) => void): void {
  const latestAsk = useRef(ask);
  latestAsk.current = ask;
  useEffect(() => {
    if (!active) return;
    return guardLeaving((proceed) => {
      latestAsk.current(proceed);
      return true;
    });
  }, [active]);
}
