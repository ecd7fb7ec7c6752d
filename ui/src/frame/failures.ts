// One way to report an action that failed where nobody awaits it: the console gets a short English line
// with the error, and the action's follow-up runs only on success.

/** For `.catch`: logs `what` with the error. */
export const logFailure =
  (what: string) =>
  (error: unknown): void => {
    console.error(what, error);
  };

/** Starts `action` without waiting for it; `then` runs after it succeeds, a failure is logged as `what`. */
export function runLogged(what: string, action: () => Promise<unknown>, then?: () => unknown): void {
  void action().then(() => then?.(), logFailure(what));
}
