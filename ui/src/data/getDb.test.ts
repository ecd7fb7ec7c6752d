import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { useBridgeTransport } from "@/host/bridge";
import { currentDatabaseProblem, DatabaseUnavailableError } from "./databaseProblem";
import { getDb, resetDbForTests } from "./getDb";

// A stand-in for the host's database service, behind the real bridge client: each test says how it
// answers, and every call is recorded.
type Answer = (sql: string) => unknown;
interface Call {
  operation: string;
  sql: string;
}

let calls: Call[] = [];
let answer: Answer = () => [];
let loadGate: Promise<void> = Promise.resolve();
let loadFailures = 0;

function respond(status: number, body: unknown): Response {
  return new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } });
}

async function fakeHost(url: string | URL | Request, init?: RequestInit): Promise<Response> {
  const operation = String(url).split("/ipc/database/")[1] ?? "";
  const args = JSON.parse(String(init?.body ?? "{}")) as { sql?: string };
  const sql = (args.sql ?? "").replace(/\s+/g, " ").trim();
  calls.push({ operation, sql });
  if (operation === "load") {
    await loadGate;
    if (loadFailures > 0) {
      loadFailures--;
      return respond(500, { error: "disk I/O error" });
    }
    return respond(200, "inkwarden.db");
  }
  try {
    const result = answer(sql);
    return respond(200, operation === "execute" ? (result ?? { rowsAffected: 0, lastInsertId: 0 }) : (result ?? []));
  } catch (error) {
    return respond(500, { error: (error as Error).message });
  }
}

/** A file from an older version: the snapshot lists these tables and columns. */
function olderFile(tables: Record<string, string[]>): Answer {
  return (sql) => {
    if (sql.includes("pragma_table_info(m.name)")) {
      return Object.entries(tables).flatMap(([tbl, cols]) => cols.map((col) => ({ tbl, col })));
    }
    if (sql.startsWith("SELECT id FROM settings")) return [{ id: 1 }];
    return undefined;
  };
}

const statements = () => calls.filter((call) => call.operation !== "load").map((call) => call.sql);
const consoleCalls = (spy: { mock: { calls: unknown[][] } }) => spy.mock.calls.map((args) => args[0]);

beforeEach(() => {
  calls = [];
  answer = () => undefined;
  loadGate = Promise.resolve();
  loadFailures = 0;
  resetDbForTests();
});
afterEach(() => useBridgeTransport(null));

describe("getDb without the host bridge", () => {
  it("gives nothing at once, every time, and calls no service", async () => {
    const fetch = vi.fn(fakeHost);
    vi.stubGlobal("fetch", fetch);
    expect([await getDb(), await getDb(), await getDb()]).toEqual([null, null, null]);
    expect(fetch).not.toHaveBeenCalled();
  });
});

describe("getDb with the host bridge", () => {
  beforeEach(() => {
    useBridgeTransport({ baseUrl: "http://127.0.0.1:9" });
    vi.stubGlobal("fetch", vi.fn(fakeHost));
  });

  it("shares one open and one set-up among ten callers that arrive before the open finishes", async () => {
    let openNow = () => {};
    loadGate = new Promise((resolve) => (openNow = resolve));
    const callers = Array.from({ length: 10 }, () => getDb());
    await new Promise((resolve) => setTimeout(resolve, 10));
    openNow();
    const handles = await Promise.all(callers);
    expect(handles[0]).not.toBeNull();
    for (const handle of handles) expect(handle).toBe(handles[0]);
    expect(calls.filter((call) => call.operation === "load")).toHaveLength(1);
    expect(statements().filter((sql) => sql.startsWith("SELECT id FROM settings"))).toHaveLength(1);
    expect(await getDb()).toBe(handles[0]);
    expect(calls.filter((call) => call.operation === "load")).toHaveLength(1);
  });

  it("logs a failed open, fails that call with the problem reported (never the fallback store), and tries again at the next", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    loadFailures = 1;
    await expect(getDb()).rejects.toBeInstanceOf(DatabaseUnavailableError);
    expect(error).toHaveBeenCalledWith("Failed to initialize database:", new Error("disk I/O error"));
    expect(currentDatabaseProblem()).toEqual({ kind: "unusable", detail: "disk I/O error", file: null });
    expect(await getDb()).not.toBeNull();
    expect(currentDatabaseProblem()).toBeNull();
    expect(calls.filter((call) => call.operation === "load")).toHaveLength(2);
  });

  it.each([
    ["a corrupted file", "file is not a database", false, "unusable"],
    ["a file that can be read, not written", "attempt to write a readonly database", true, "readOnly"],
  ] as const)("%s: the problem names the file; reads only where the file can be read", async (_, failure, readable, kind) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    answer = (sql) => {
      if (sql === "PRAGMA database_list") return [{ seq: 0, name: "main", file: "/home/a/.config/com.brelvik.inkwarden/inkwarden.db" }];
      if (sql.startsWith("SELECT id FROM novels")) {
        if (!readable) throw new Error(failure);
        return [{ id: 1 }];
      }
      if (sql.startsWith("CREATE TABLE") || sql.startsWith("UPDATE settings")) throw new Error(failure);
      return undefined;
    };
    const problem = { kind, detail: failure, file: "/home/a/.config/com.brelvik.inkwarden/inkwarden.db" };
    if (kind === "unusable") {
      await expect(getDb()).rejects.toThrow(DatabaseUnavailableError);
    } else {
      const db = (await getDb())!;
      expect(await db.select("SELECT id FROM novels")).toEqual([{ id: 1 }]);
      const before = calls.length;
      await expect(db.execute("INSERT INTO novels (title) VALUES ($1)", ["x"])).rejects.toThrow("La base de datos solo se puede leer");
      expect(calls.length).toBe(before);
    }
    expect(currentDatabaseProblem()).toEqual(problem);
  });

  it("ends the set-up at a failing unguarded step and starts again from the open next time", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    answer = (sql) => {
      if (sql.startsWith("CREATE TABLE IF NOT EXISTS locations")) throw new Error("database is locked");
      return undefined;
    };
    await expect(getDb()).rejects.toThrow(DatabaseUnavailableError);
    expect(consoleCalls(error)).toEqual(["Failed to initialize database:"]);
    const after = statements();
    expect(after.filter((sql) => sql.startsWith("CREATE")).at(-1)).toMatch(/^CREATE TABLE IF NOT EXISTS locations/);
    expect(after.some((sql) => sql.startsWith("CREATE TABLE IF NOT EXISTS items"))).toBe(false);

    answer = () => undefined;
    expect(await getDb()).not.toBeNull();
    expect(calls.filter((call) => call.operation === "load")).toHaveLength(2);
  });
});

describe("schema set-up guards", () => {
  beforeEach(() => {
    useBridgeTransport({ baseUrl: "http://127.0.0.1:9" });
    vi.stubGlobal("fetch", vi.fn(fakeHost));
  });

  const older = {
    novels: ["id", "title"],
    chapters: ["id", "novel_id", "title"],
    characters: ["id", "novel_id", "name"],
    settings: ["id", "name", "alias"],
    writing_stats: ["id", "date", "words_count", "goal"],
    factions: ["id", "novel_id", "name"],
    items: ["id", "novel_id", "name"],
  };

  it("a failing settings column logs its message, ends that step and the set-up goes on", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const file = olderFile(older);
    answer = (sql) => {
      if (sql.startsWith("ALTER TABLE settings ADD COLUMN streak")) throw new Error("boom");
      return file(sql);
    };
    expect(await getDb()).not.toBeNull();
    expect(consoleCalls(error)).toEqual(["Migration error for settings table:"]);
    const settingsAdditions = statements().filter((sql) => sql.startsWith("ALTER TABLE settings"));
    expect(settingsAdditions).toEqual([
      "ALTER TABLE settings ADD COLUMN daily_goal INTEGER DEFAULT 1000",
      "ALTER TABLE settings ADD COLUMN streak INTEGER DEFAULT 0",
    ]);
    // The search index comes after the last table; its own steps are the search tests' business.
    const searchIndexStep = (sql: string) => sql === "" || sql.includes("search_index") || sql.includes("AS last_id");
    expect(statements().filter((sql) => sql !== "UPDATE settings SET id = id WHERE 0" && !searchIndexStep(sql)).at(-1)).toMatch(
      /^CREATE TABLE IF NOT EXISTS world_relationships/,
    );
  });

  it("a failing older-table column logs the general message and skips the rest of that block only", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const file = olderFile(older);
    answer = (sql) => {
      if (sql.startsWith("ALTER TABLE novels ADD COLUMN metadata")) throw new Error("boom");
      return file(sql);
    };
    expect(await getDb()).not.toBeNull();
    expect(consoleCalls(error)).toEqual(["General migration error:"]);
    const additions = statements().filter((sql) => sql.startsWith("ALTER TABLE"));
    expect(additions.some((sql) => sql.startsWith("ALTER TABLE characters ADD COLUMN biography"))).toBe(false);
    expect(additions).toContain("ALTER TABLE characters ADD COLUMN secondary_novels TEXT DEFAULT '[]'");
    expect(additions).toContain("ALTER TABLE novels ADD COLUMN language TEXT DEFAULT 'es-MX'");
  });

  it("silent steps swallow their failures, and a failing first addition of a pair skips the second", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const file = olderFile(older);
    answer = (sql) => {
      if (/^ALTER TABLE (factions|characters) ADD COLUMN (parent_id|secondary_novels)/.test(sql)) throw new Error("nope");
      if (sql.startsWith("CREATE TABLE IF NOT EXISTS lexicon")) throw new Error("nope");
      return file(sql);
    };
    expect(await getDb()).not.toBeNull();
    expect(error).not.toHaveBeenCalled();
    const additions = statements().filter((sql) => /^ALTER TABLE (factions|items) ADD COLUMN parent/.test(sql));
    expect(additions).toEqual([
      "ALTER TABLE factions ADD COLUMN parent_id INTEGER",
      "ALTER TABLE items ADD COLUMN parent_id INTEGER",
      "ALTER TABLE items ADD COLUMN parent_type TEXT",
    ]);
  });

  it("without the schema snapshot it runs every statement and reads each table's columns itself", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    answer = (sql) => {
      if (sql.includes("pragma_table_info(m.name)")) throw new Error("no such table-valued function");
      if (sql.startsWith("PRAGMA table_info")) {
        const all = ["daily_goal", "streak", "last_write_date", "ai_enabled", "ai_provider", "ai_metadata", "saga", "metadata", "biography"];
        return ["id", ...all].map((name) => ({ name }));
      }
      if (sql.startsWith("ALTER TABLE")) throw new Error("duplicate column name");
      return undefined;
    };
    expect(await getDb()).not.toBeNull();
    expect(error).not.toHaveBeenCalled();
    const tableCreations = statements().filter((sql) => sql.startsWith("CREATE TABLE IF NOT EXISTS") && !sql.includes("search_index"));
    expect(tableCreations).toHaveLength(18);
    expect(statements().filter((sql) => sql.startsWith("PRAGMA table_info"))).toEqual([
      "PRAGMA table_info(settings)",
      "PRAGMA table_info(novels)",
      "PRAGMA table_info(chapters)",
      "PRAGMA table_info(characters)",
    ]);
    // Every silent attempt still runs; each pair stops at its failing first addition.
    expect(statements().filter((sql) => sql.startsWith("ALTER TABLE"))).toHaveLength(8 + 2 + 1 + 1 + 1 + 1 + 1);
  });
});
