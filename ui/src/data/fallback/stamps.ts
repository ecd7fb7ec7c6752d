import { isoNow, now } from "../clock";

let lastId = 0;

/**
 * A new record id: the creation time in milliseconds, moved on by one when that millisecond already
 * gave an id, so two records made in the same millisecond never share one.
 */
export function newId(): number {
  lastId = Math.max(now().getTime(), lastId + 1);
  return lastId;
}

export { isoNow };
