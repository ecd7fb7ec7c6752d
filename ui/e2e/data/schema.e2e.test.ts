// The schema set-up against the host's real SQLite: a new file, a second start, concurrent first
// callers, an older file brought up to date, and what deleting a novel takes with it.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { getDb, resetDbForTests } from "@/data/getDb";
import type { Database } from "@/data/database";
import { dbExecute, dbLoad } from "@/host/services";
import type { ServeInstance } from "../support/serve";
import { hostDatabase, startDataHost, stopDataHost, recordBridgeCalls, watchConsole } from "./dataHost";
import { EXPECTED_CASCADES, EXPECTED_COLUMNS, type ColumnInfo } from "./expectedSchema";

async function columnsOf(db: Database, table: string): Promise<ColumnInfo[]> {
  const rows = await db.select<{ name: string; type: string; notnull: number; dflt_value: string | null; pk: number }>(
    `SELECT name, type, "notnull", dflt_value, pk FROM pragma_table_info($1) ORDER BY cid`,
    [table],
  );
  return rows.map((row) => [row.name, row.type, row.notnull as 0 | 1, row.dflt_value, row.pk]);
}

async function tablesOf(db: Database): Promise<string[]> {
  const rows = await db.select<{ name: string }>(
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND name NOT LIKE 'search_index%' ORDER BY name",
  );
  return rows.map((row) => row.name);
}

async function cascadesOf(db: Database, table: string): Promise<string[]> {
  const rows = await db.select<{ from: string; table: string; to: string; on_delete: string }>(
    `SELECT "from", "table", "to", on_delete FROM pragma_foreign_key_list($1)`,
    [table],
  );
  return rows.filter((row) => row.on_delete === "CASCADE").map((row) => `${row.from} → ${row.table}.${row.to}`);
}

/** Everything a start could change: the schema text and every settings value. */
async function fileState(db: Database): Promise<unknown> {
  return {
    schema: await db.select("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"),
    settings: await db.select("SELECT * FROM settings"),
  };
}

describe("a new file", () => {
  let server: ServeInstance;
  let db: Database;

  beforeAll(async () => {
    server = await startDataHost();
    db = await hostDatabase(server);
  });
  afterAll(() => stopDataHost(server));

  it("gets the eighteen tables with their columns, types and defaults", async () => {
    expect(await tablesOf(db)).toEqual(Object.keys(EXPECTED_COLUMNS).sort());
    for (const [table, expected] of Object.entries(EXPECTED_COLUMNS)) {
      expect(await columnsOf(db, table), table).toEqual(expected);
    }
  });

  it("declares the cascading deletes and the unique keys", async () => {
    for (const table of Object.keys(EXPECTED_COLUMNS)) {
      expect(await cascadesOf(db, table), table).toEqual(EXPECTED_CASCADES[table] ?? []);
    }
    await db.execute("INSERT INTO writing_stats (date) VALUES ('2025-01-01')");
    await expect(db.execute("INSERT INTO writing_stats (date) VALUES ('2025-01-01')")).rejects.toThrow(/UNIQUE/);
  });

  it("gets the settings row exactly", async () => {
    const rows = await db.select("SELECT * FROM settings");
    expect(rows).toHaveLength(1);
    const { updated_at, ...row } = rows[0] ?? {};
    expect(row).toEqual({
      id: 1,
      name: "Escritor Anónimo",
      alias: "@autor",
      avatar: null,
      socials: "{}",
      theme: "dark",
      daily_goal: 1000,
      streak: 0,
      last_write_date: null,
      ai_enabled: 0,
      ai_provider: "openai",
      ai_metadata: "{}",
    });
    expect(updated_at).toMatch(/^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/);
  });

  it("a second start changes nothing, writes nothing and logs nothing", async () => {
    const before = await fileState(db);
    const recorder = recordBridgeCalls();
    const console = watchConsole();
    try {
      resetDbForTests();
      expect(await getDb()).not.toBeNull();
      expect(console.messages()).toEqual([]);
      // The one statement run is the check that the file may be written, which changes nothing (see below).
      expect(recorder.calls.filter((call) => call.operation === "execute").map((call) => call.sql)).toEqual(["UPDATE settings SET id = id WHERE 0"]);
    } finally {
      recorder.stop();
      console.stop();
    }
    expect(await fileState(db)).toEqual(before);
  });

  it("ten calls before the first open finishes make one open and one set-up and get the same handle", async () => {
    resetDbForTests();
    const recorder = recordBridgeCalls();
    try {
      const handles = await Promise.all(Array.from({ length: 10 }, () => getDb()));
      expect(handles[0]).not.toBeNull();
      for (const handle of handles) expect(handle).toBe(handles[0]);
      expect(recorder.calls.filter((call) => call.operation === "load")).toHaveLength(1);
      expect(recorder.calls.filter((call) => call.sql?.startsWith("SELECT id FROM settings"))).toHaveLength(1);
    } finally {
      recorder.stop();
    }
  });
});

// The shape of a file from an older version: none of the later columns, no later tables.
const OLDER_FILE = [
  `CREATE TABLE novels (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT NOT NULL, description TEXT, image TEXT,
     categories TEXT, tags TEXT, status TEXT DEFAULT 'active', created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
     updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)`,
  `CREATE TABLE chapters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, title TEXT, content TEXT, summary TEXT,
     objective TEXT, location TEXT, characters TEXT, order_index INTEGER, word_count INTEGER DEFAULT 0,
     status TEXT DEFAULT 'draft', created_at DATETIME DEFAULT CURRENT_TIMESTAMP, updated_at DATETIME DEFAULT CURRENT_TIMESTAMP,
     FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)`,
  `CREATE TABLE characters (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL, description TEXT,
     image TEXT, role TEXT, status TEXT DEFAULT 'active', created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
     updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)`,
  `CREATE TABLE settings (id INTEGER PRIMARY KEY DEFAULT 1, name TEXT DEFAULT 'Escritor Anónimo', alias TEXT DEFAULT '@autor',
     avatar TEXT, socials TEXT DEFAULT '{}', theme TEXT DEFAULT 'dark', updated_at DATETIME DEFAULT CURRENT_TIMESTAMP)`,
  `CREATE TABLE writing_stats (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT UNIQUE, words_count INTEGER DEFAULT 0,
     goal INTEGER DEFAULT 1000)`,
  `CREATE TABLE factions (id INTEGER PRIMARY KEY AUTOINCREMENT, novel_id INTEGER, name TEXT NOT NULL, type TEXT,
     description TEXT, image TEXT, motto TEXT, metadata TEXT, created_at DATETIME DEFAULT CURRENT_TIMESTAMP,
     updated_at DATETIME DEFAULT CURRENT_TIMESTAMP, FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)`,
  `CREATE TABLE plot_edges (id TEXT PRIMARY KEY, novel_id INTEGER, source TEXT, target TEXT, label TEXT,
     type TEXT DEFAULT 'smoothstep', metadata TEXT DEFAULT '{}', FOREIGN KEY (novel_id) REFERENCES novels (id) ON DELETE CASCADE)`,
  "INSERT INTO settings (id, name, alias, theme) VALUES (1, 'Marta', '@marta', 'light')",
  "INSERT INTO novels (id, title) VALUES (3, 'Vieja')",
];

describe("a file from an older version", () => {
  let server: ServeInstance;
  let db: Database;
  let logged: unknown[][];

  beforeAll(async () => {
    server = await startDataHost();
    const handle = await dbLoad("inkwarden.db");
    for (const sql of OLDER_FILE) await dbExecute(handle, sql);
    const console = watchConsole();
    try {
      db = await hostDatabase(server);
      logged = console.messages();
    } finally {
      console.stop();
    }
  });
  afterAll(() => stopDataHost(server));

  const names = async (table: string) => (await columnsOf(db, table)).map(([name]) => name);
  const tail = (list: string[], count: number) => list.slice(list.length - count);

  it("gets every later table and column, the added columns at the end in the order of the steps", async () => {
    expect(await tablesOf(db)).toEqual(Object.keys(EXPECTED_COLUMNS).sort());
    expect(tail(await names("novels"), 4)).toEqual(["saga", "metadata", "plotting_data", "language"]);
    expect(tail(await names("settings"), 6)).toEqual([
      "daily_goal", "streak", "last_write_date", "ai_enabled", "ai_provider", "ai_metadata",
    ]);
    expect(tail(await names("chapters"), 4)).toEqual(["metadata", "plotting_color", "arc_name", "tension_level"]);
    expect(tail(await names("characters"), 3)).toEqual(["biography", "metadata", "secondary_novels"]);
    expect(tail(await names("factions"), 3)).toEqual(["secondary_novels", "parent_id", "parent_type"]);
    expect(tail(await names("plot_edges"), 2)).toEqual(["style_type", "color"]);
    for (const [table, expected] of Object.entries(EXPECTED_COLUMNS)) {
      const byName = (infos: ColumnInfo[]) => Object.fromEntries(infos.map((info) => [info[0], info.slice(1)]));
      const actual = byName(await columnsOf(db, table));
      for (const [name, info] of Object.entries(byName(expected))) {
        // A column added later cannot be NOT NULL; the older file's own columns keep their declarations.
        expect(actual[name], `${table}.${name}`).toBeDefined();
        expect(actual[name]?.slice(0, 1), `${table}.${name} type`).toEqual(info.slice(0, 1));
      }
    }
    expect(logged).toEqual([]);
  });

  it("keeps the rows it had, which now read the new columns' defaults", async () => {
    expect(await db.select("SELECT * FROM settings")).toEqual([
      expect.objectContaining({
        id: 1, name: "Marta", alias: "@marta", theme: "light", daily_goal: 1000, streak: 0, last_write_date: null,
        ai_enabled: 0, ai_provider: "openai", ai_metadata: "{}",
      }),
    ]);
    expect(await db.select("SELECT title, saga, metadata, plotting_data, language FROM novels")).toEqual([
      { title: "Vieja", saga: null, metadata: "{}", plotting_data: "{}", language: "es-MX" },
    ]);
  });

  it("is left as it is by the next start", async () => {
    const before = await fileState(db);
    const console = watchConsole();
    try {
      resetDbForTests();
      expect(await getDb()).not.toBeNull();
      expect(console.messages()).toEqual([]);
    } finally {
      console.stop();
    }
    expect(await fileState(db)).toEqual(before);
  });
});
