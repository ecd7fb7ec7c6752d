// The save / update / delete patterns shared by every per-novel list of the fallback store.
// Each runs synchronously from read to write, so no other operation can slip in between.
import { sameId } from "../ids";
import { readList, writeJson } from "./storage";
import { isoNow, newId } from "./stamps";

export type StoredRecord = Record<string, unknown> & { id?: unknown };

export interface SaveOptions {
  /** Fields set when the given record lacks them. */
  defaults?: Readonly<Record<string, unknown>>;
  /** Kinds with a `metadata` column store it as JSON text (text given is kept as it is). */
  metadataAsText?: boolean;
}

function metadataText(value: unknown): string {
  if (typeof value === "string") return value;
  return JSON.stringify(value ?? {});
}

/** The record as a save stores it: id (kept or new), novel, time stamps, the kind's defaults. */
export function builtRecord(novelId: unknown, record: Record<string, unknown>, options: SaveOptions = {}): StoredRecord {
  const stamp = isoNow();
  const built: StoredRecord = { ...record };
  for (const [field, value] of Object.entries(options.defaults ?? {})) {
    if (built[field] === undefined) built[field] = value;
  }
  if (options.metadataAsText) built.metadata = metadataText(record.metadata);
  built.id = record.id ?? newId();
  built.novel_id = novelId;
  built.created_at = record.created_at ?? stamp;
  built.updated_at = stamp;
  return built;
}

/** Builds the record (id, novel, time stamps, defaults), replaces the one with its id or appends it. */
export function saveInList<T extends StoredRecord>(
  key: string,
  novelId: unknown,
  record: Record<string, unknown>,
  options: SaveOptions = {},
): T {
  const list = readList<StoredRecord>(key);
  const built = builtRecord(novelId, record, options);
  const index = list.findIndex((stored) => sameId(stored.id, built.id));
  if (index >= 0) list[index] = built;
  else list.push(built);
  writeJson(key, list);
  return built as T;
}

/** Merges the changes into the record with that id; null (and nothing stored) when there is none. */
export function updateInList<T extends StoredRecord>(
  key: string,
  id: unknown,
  changes: Record<string, unknown>,
  options: Pick<SaveOptions, "metadataAsText"> = {},
): T | null {
  const list = readList<StoredRecord>(key);
  const index = list.findIndex((stored) => sameId(stored.id, id));
  const current = list[index];
  if (current === undefined) return null;
  const merged: StoredRecord = { ...current, ...changes, id: current.id, updated_at: isoNow() };
  if (options.metadataAsText && "metadata" in changes) merged.metadata = metadataText(changes.metadata);
  list[index] = merged;
  writeJson(key, list);
  return merged as T;
}

export function deleteFromList(key: string, id: unknown): void {
  const list = readList<StoredRecord>(key);
  const kept = list.filter((stored) => !sameId(stored.id, id));
  writeJson(key, kept);
}
