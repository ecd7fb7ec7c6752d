// What every encyclopedia sheet does with a record, as plain functions: reading the stored metadata,
// merging it over a kind's defaults, the working copy, and the record it hands back on save.
import type { Books } from "@/frame/sheet/linkedBooks";
import { readSecondaryNovels } from "@/data/characterMetadata";

export type Obj = Record<string, unknown>;

export function isObject(value: unknown): value is Obj {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/**
 * A stored `metadata` value as an object: a text is parsed (an empty one is "{}"), an object is used as it
 * is, a missing value is empty. A text that does not parse, or JSON that is not an object, is logged with
 * the kind's message (never the text) and reads as empty, so the sheet opens on its defaults.
 */
export function readStoredMetadata(value: unknown, failureLog: string): Obj {
  if (value === undefined || value === null) return {};
  if (typeof value !== "string") return isObject(value) ? value : {};
  if (value.trim() === "") return {};
  try {
    const parsed: unknown = JSON.parse(value);
    if (isObject(parsed)) return parsed;
    console.error(failureLog, new Error("metadata is not an object"));
  } catch (error) {
    console.error(failureLog, error instanceof Error ? error.name : error);
  }
  return {};
}

/** A group overlaid key by key on its defaults; keys the defaults lack stay. A group that is not an object counts as absent. */
export function overlaidGroup<T extends object>(stored: unknown, defaults: T): T {
  return isObject(stored) ? ({ ...defaults, ...stored } as T) : { ...defaults };
}

/** A group taken whole from the stored object when it has one of the default's shape (object or list), else the default. */
export function wholeGroup<T>(stored: unknown, defaults: T): T {
  if (Array.isArray(defaults)) return (Array.isArray(stored) ? stored : defaults) as T;
  return (isObject(stored) ? stored : defaults) as T;
}

/** A list read from a stored value: the list itself, else empty. */
export function listOf<T>(stored: unknown): T[] {
  return Array.isArray(stored) ? (stored as T[]) : [];
}

/** The books a record belongs to, read from its row. */
export function booksOf(row: { novel_id?: number | null; secondary_novels?: unknown }): Books {
  return { home: row.novel_id ?? null, secondary: readSecondaryNovels(row.secondary_novels) };
}

/** The working copy of a sheet: the row, its metadata (merged over the kind's defaults) and its books. */
export interface Working<Row, Meta> {
  row: Row;
  meta: Meta;
  books: Books;
}

export function buildWorking<Row extends { metadata?: unknown; novel_id?: number | null; secondary_novels?: unknown }, Meta>(
  row: Row,
  readMetadata: (stored: Obj) => Meta,
  failureLog: string,
): Working<Row, Meta> {
  const stored = readStoredMetadata(row.metadata, failureLog);
  const { secondary_novels: _never, ...withoutBooks } = stored;
  return { row, meta: readMetadata(withoutBooks), books: booksOf(row) };
}

/** The record a sheet hands over on save: its metadata as JSON text without `secondary_novels`, which goes to its own column. */
export function handedOver<Row extends Obj>(working: Working<Row, Obj>): Row {
  const { secondary_novels: _dropped, ...metadata } = working.meta;
  const home = working.books.home === null ? null : Number(working.books.home);
  return {
    ...working.row,
    novel_id: home,
    metadata: JSON.stringify(metadata),
    secondary_novels: JSON.stringify(working.books.secondary.map((id) => (typeof id === "string" && /^\d+$/.test(id) ? Number(id) : id))),
  };
}

/** A name that is missing or only blanks cannot be saved. */
export function isBlank(name: unknown): boolean {
  return typeof name !== "string" || name.trim() === "";
}

/**
 * The confirmation message of a delete: the name between double quotation marks, or the kind's generic
 * phrase when there is none.
 */
export function deleteMessage(before: string, name: unknown, generic: string, after: string): string {
  const named = typeof name === "string" && name !== "" ? `"${name}"` : generic;
  return `${before}${named}${after}`;
}

/** "PROYECTO: " and the home book's title in capitals, or the kind's text for a record without one. */
export function projectLine(label: string, novels: readonly { id: number; title: string }[], home: unknown, missing: string): string {
  const novel = novels.find((candidate) => home !== null && home !== undefined && Number(candidate.id) === Number(home));
  return `${label}${novel === undefined ? missing : novel.title.toUpperCase()}`;
}

/**
 * The columns a kind's statements name, taken from the handed-over record; a column with a fall-back
 * ("or …") gets it when the record's value is missing or empty.
 */
export function pickColumns(record: Obj, columns: readonly string[], fallbacks: Readonly<Obj> = {}): Obj {
  const picked: Obj = {};
  for (const column of columns) {
    const value = record[column];
    const empty = value === undefined || value === null || value === "";
    if (empty && column in fallbacks) picked[column] = fallbacks[column];
    else if (value !== undefined) picked[column] = value;
  }
  return picked;
}

/** Case-insensitive: whether any of the texts contains the search. An empty search keeps everything. */
export function matchesSearch(search: string, ...texts: unknown[]): boolean {
  const wanted = search.toLowerCase();
  if (wanted === "") return true;
  return texts.some((text) => typeof text === "string" && text.toLowerCase().includes(wanted));
}

/** The number of a select's value: "" (the empty entry) is null. */
export function idFromSelect(value: string): number | null {
  return value === "" ? null : Number(value);
}

/** A list of ids with one id added, or taken out when it is there (ids compare as numbers). */
export function toggledId<T extends number | string>(list: readonly T[], id: T): T[] {
  return list.some((entry) => Number(entry) === Number(id)) ? list.filter((entry) => Number(entry) !== Number(id)) : [...list, id];
}

export function hasId(list: readonly unknown[] | undefined | null, id: unknown): boolean {
  return Array.isArray(list) && id !== null && id !== undefined && list.some((entry) => entry !== null && Number(entry) === Number(id));
}
