// The fallback store's reads and writes of JSON texts in local storage. Reads are tolerant: a missing
// or malformed value reads as empty, and the next write of that key replaces it.
import { safeParse } from "../safeParse";

/** Where there is no local storage (Node), the store lives in memory for the life of the process. */
class MemoryStorage implements Pick<Storage, "getItem" | "setItem" | "removeItem" | "clear"> {
  private readonly items = new Map<string, string>();
  getItem(key: string): string | null {
    return this.items.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    this.items.set(key, String(value));
  }
  removeItem(key: string): void {
    this.items.delete(key);
  }
  clear(): void {
    this.items.clear();
  }
}

type KeyValueStorage = Pick<Storage, "getItem" | "setItem" | "removeItem" | "clear">;

let memory: MemoryStorage | null = null;

export function fallbackStorage(): KeyValueStorage {
  if (typeof localStorage !== "undefined") return localStorage;
  memory ??= new MemoryStorage();
  return memory;
}

export function readList<T>(key: string): T[] {
  const value = safeParse<unknown>(fallbackStorage().getItem(key), []);
  return Array.isArray(value) ? (value as T[]) : [];
}

export function readObject<T extends object>(key: string): T | null {
  const value = safeParse<unknown>(fallbackStorage().getItem(key), null);
  return typeof value === "object" && value !== null && !Array.isArray(value) ? (value as T) : null;
}

export function writeJson(key: string, value: unknown): void {
  fallbackStorage().setItem(key, JSON.stringify(value));
}

export function removeKey(key: string): void {
  fallbackStorage().removeItem(key);
}

export interface StorageWrite {
  key: string;
  text: string;
}

/**
 * Writes every text or, when one write fails (storage full), puts back what each key held before and
 * rethrows: the store is never left with some lists rewritten and others not.
 */
export function writeAllOrNone(writes: readonly StorageWrite[]): void {
  const storage = fallbackStorage();
  const before = writes.map(({ key }) => ({ key, text: storage.getItem(key) }));
  try {
    for (const { key, text } of writes) storage.setItem(key, text);
  } catch (error) {
    for (const { key, text } of before) {
      if (text === null) storage.removeItem(key);
      else storage.setItem(key, text);
    }
    throw error;
  }
}
