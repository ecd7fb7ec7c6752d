// Writes made on every keystroke must reach the store in the order they were made, each one of them:
// a queue runs them one after another; a failed write is logged and the next one still runs.
import { logFailure } from "@/frame/failures";

export type Enqueue = (write: () => Promise<unknown>) => Promise<void>;

export function writeQueue(failureMessage: string): Enqueue {
  let last: Promise<void> = Promise.resolve();
  return (write) => {
    last = last.then(write).then(
      () => undefined,
      logFailure(failureMessage),
    );
    return last;
  };
}
