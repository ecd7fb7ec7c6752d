// The one switch between the two stores: every operation says what it does on the database and on the
// fallback store, and this picks the branch by whether getDb gives a database for this call.
import type { Database } from "../database";
import { getDb } from "../getDb";

export interface Branches<T> {
  db: (db: Database) => Promise<T>;
  /** Synchronous from read to write, so nothing can interleave on the fallback store. */
  fallback: () => T;
}

export async function onStore<T>(branches: Branches<T>): Promise<T> {
  const db = await getDb();
  return db === null ? branches.fallback() : branches.db(db);
}

/** Whether operations now go to the fallback store (no database in this run), for texts that say so. */
export async function usesFallbackStore(): Promise<boolean> {
  return (await getDb()) === null;
}
