// One clock for the data layer, so tests can stand at any moment (and any side of midnight UTC).
let nowSource: () => Date = () => new Date();

export function now(): Date {
  return nowSource();
}

/** Test hook: null puts the real clock back. */
export function setClock(source: (() => Date) | null): void {
  nowSource = source ?? (() => new Date());
}

/** The day of a moment: its UTC calendar date, year-month-day. */
export function utcDay(moment: Date): string {
  return moment.toISOString().slice(0, 10);
}

export function today(): string {
  return utcDay(now());
}

/** The UTC date of the same clock time one calendar day earlier. */
export function yesterday(): string {
  const moment = now();
  const earlier = new Date(moment.getTime());
  earlier.setUTCDate(earlier.getUTCDate() - 1);
  return utcDay(earlier);
}

/** ISO-8601 UTC time stamp, as the fallback store writes them. */
export function isoNow(): string {
  return now().toISOString();
}
