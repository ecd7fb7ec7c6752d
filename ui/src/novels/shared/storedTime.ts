// Time stamps as the two stores write them, read as moments and shown as short dates.

const DATABASE_STAMP = /^(\d{4}-\d{2}-\d{2})[ T](\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?)$/;

/**
 * The moment of a stored time stamp in milliseconds, or null. The database writes UTC without a zone
 * ("2025-01-31 18:05:09"); engines would read that as local time, so it is read as UTC here.
 */
export function storedTimeMs(stamp: unknown): number | null {
  if (typeof stamp !== "string" || stamp.trim() === "") return null;
  const text = stamp.trim();
  const plain = DATABASE_STAMP.exec(text);
  const ms = plain === null ? Date.parse(text) : Date.parse(`${plain[1]}T${plain[2]}Z`);
  return Number.isNaN(ms) ? null : ms;
}

/** The interface's language: dates read the same whatever the browser's own locale is. */
export const INTERFACE_LOCALE = "es";

/** The stamp's date in the locale's short form; empty when the stamp cannot be read. */
export function shortDate(stamp: unknown, locale = INTERFACE_LOCALE): string {
  const ms = storedTimeMs(stamp);
  return ms === null ? "" : new Date(ms).toLocaleDateString(locale);
}

/** A whole number with the locale's digit grouping. */
export function groupedNumber(value: number, locale?: string): string {
  return value.toLocaleString(locale);
}
