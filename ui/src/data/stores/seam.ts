// The one switch between the two stores: every operation says what it does on the database and on the
// fallback store, and this picks the branch by whether getDb gives a database for this call.
import type { Database } from "../database";
import { currentDatabaseProblem, reportDatabaseProblem } from "../databaseProblem";
import { getDb } from "../getDb";

export interface Branches<T> {
  db: (db: Database) => Promise<T>;
  /** Synchronous from read to write, so nothing can interleave on the fallback store. */
  fallback: () => T;
}

// The engine's words for a damaged file, met by an operation after a set-up that did not touch the damage.
const DAMAGED = /database disk image is malformed|file is not a database/i;

export async function onStore<T>(branches: Branches<T>): Promise<T> {
  const db = await getDb();
  if (db === null) return branches.fallback();
  try {
    return await branches.db(db);
  } catch (error) {
    const detail = error instanceof Error ? error.message : String(error);
    if (DAMAGED.test(detail) && currentDatabaseProblem() === null) reportDatabaseProblem({ kind: "unusable", detail, file: null });
    throw error;
  }
}

/** Whether operations now go to the fallback store (no database in this run), for texts that say so. */
export async function usesFallbackStore(): Promise<boolean> {
  return (await getDb()) === null;
}
