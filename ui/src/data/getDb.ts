import { isHost } from "@/host/services";
import { openDatabase, type Database } from "./database";
import { DatabaseUnavailableError, reportDatabaseProblem, type DatabaseProblem } from "./databaseProblem";
import { setUpSchema } from "./schema";

let ready: Database | null = null;
let pending: Promise<Database> | null = null;

/**
 * The database of this page load, or null when there is no host bridge (callers then use the fallback
 * store). With the host, a database that cannot be opened or set up is never replaced by the fallback
 * store: the problem is reported to the frame and the call fails with DatabaseUnavailableError; the next
 * call tries again. A database that can be read but not written is given read-only: writes fail the same way.
 * Callers that arrive while the first open is in flight share it, so the schema set-up runs once per load.
 */
export function getDb(): Promise<Database | null> {
  if (ready !== null) return Promise.resolve(ready);
  if (pending !== null) return pending;
  if (!isHost()) return Promise.resolve(null);
  pending = openAndSetUp();
  return pending;
}

const messageOf = (error: unknown): string => (error instanceof Error ? error.message : String(error));

/** The file behind the handle, as the engine names it. */
async function fileOf(db: Database): Promise<string | null> {
  try {
    const rows = await db.select<{ name: string; file: string }>("PRAGMA database_list");
    return rows.find((row) => row.name === "main")?.file || null;
  } catch {
    return null;
  }
}

/** A write that changes nothing: it still needs the right to write. */
async function canWrite(db: Database): Promise<boolean> {
  try {
    await db.execute("UPDATE settings SET id = id WHERE 0");
    return true;
  } catch (error) {
    return !/readonly|read-only/i.test(messageOf(error));
  }
}

async function canRead(db: Database): Promise<boolean> {
  try {
    await db.select("SELECT id FROM novels LIMIT 1");
    return true;
  } catch {
    return false;
  }
}

/** The same handle with every write refused before it reaches the host. */
function readOnly(db: Database, problem: DatabaseProblem): Database {
  const refuse = () => Promise.reject(new DatabaseUnavailableError(problem));
  return { name: db.name, select: db.select, execute: refuse, transaction: refuse };
}

async function openAndSetUp(): Promise<Database> {
  let db: Database | null = null;
  try {
    db = await openDatabase();
    await setUpSchema(db);
    if (!(await canWrite(db))) {
      const problem: DatabaseProblem = { kind: "readOnly", detail: "attempt to write a readonly database", file: await fileOf(db) };
      reportDatabaseProblem(problem);
      ready = readOnly(db, problem);
      return ready;
    }
    reportDatabaseProblem(null);
    ready = db;
    return db;
  } catch (error) {
    console.error("Failed to initialize database:", error);
    const detail = messageOf(error);
    if (db !== null && (await canRead(db)) && !(await canWrite(db))) {
      // The set-up needed a write; what is there can still be shown.
      const problem: DatabaseProblem = { kind: "readOnly", detail, file: await fileOf(db) };
      reportDatabaseProblem(problem);
      ready = readOnly(db, problem);
      return ready;
    }
    const problem: DatabaseProblem = { kind: "unusable", detail, file: db === null ? null : await fileOf(db) };
    reportDatabaseProblem(problem);
    throw new DatabaseUnavailableError(problem);
  } finally {
    pending = null;
  }
}

/** Test hook: back to the state of a fresh page load. */
export function resetDbForTests(): void {
  ready = null;
  pending = null;
  reportDatabaseProblem(null);
}
