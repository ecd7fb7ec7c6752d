import { isHost } from "@/host/services";
import { openDatabase, type Database } from "./database";
import { setUpSchema } from "./schema";

let ready: Database | null = null;
let pending: Promise<Database | null> | null = null;

/**
 * The database of this page load, or null when there is none (no host bridge, or the set-up failed);
 * callers take null as the signal to use the fallback store. Callers that arrive while the first open is
 * in flight share it, so the schema set-up runs once per load.
 */
export function getDb(): Promise<Database | null> {
  if (ready !== null) return Promise.resolve(ready);
  if (pending !== null) return pending;
  if (!isHost()) return Promise.resolve(null);
  pending = openAndSetUp();
  return pending;
}

async function openAndSetUp(): Promise<Database | null> {
  try {
    const db = await openDatabase();
    await setUpSchema(db);
    ready = db;
    return db;
  } catch (error) {
    console.error("Failed to initialize database:", error);
    return null;
  } finally {
    pending = null;
  }
}

/** Test hook: back to the state of a fresh page load. */
export function resetDbForTests(): void {
  ready = null;
  pending = null;
}
