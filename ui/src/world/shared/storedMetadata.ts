// Cards read a row's stored metadata on every draw of the list: read each row once, quietly (a card shows
// its fall-back texts for metadata that does not parse; the sheet is where that is reported).
import { isObject, type Obj } from "./sheetRules";

const cache = new WeakMap<object, Obj>();

export function storedMetadataOf(row: { metadata?: unknown }): Obj {
  const known = cache.get(row);
  if (known !== undefined) return known;
  let read: Obj = {};
  const value = row.metadata;
  if (isObject(value)) read = value;
  else if (typeof value === "string" && value.trim() !== "") {
    try {
      const parsed: unknown = JSON.parse(value);
      if (isObject(parsed)) read = parsed;
    } catch {
      // unreadable: the card's fall-backs
    }
  }
  cache.set(row, read);
  return read;
}

/** A member of an object read from stored JSON, when that is an object. */
export function member(value: unknown, key: string): unknown {
  return isObject(value) ? value[key] : undefined;
}

/** A stored value as text: texts as they are, anything else empty. */
export function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** Filled: present, not an empty text and not an empty list. */
export function isFilled(value: unknown): boolean {
  if (value === undefined || value === null) return false;
  if (typeof value === "string") return value !== "";
  if (Array.isArray(value)) return value.length > 0;
  return true;
}
