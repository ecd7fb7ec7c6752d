// The project's generated libraries (S, M, L: `gen-library` of the shared bench kit) written into the
// database of a running `inkwarden serve`, for tests and benchmarks on realistic data. The kit is found
// through INKWARDEN_BENCH_KIT, or as `shared/bench` beside the repository (or beside its worktree folder).
import { execFile } from "node:child_process";
import { existsSync } from "node:fs";
import { readFile, writeFile } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import type { Database, SqlStatement, SqlValue } from "@/data/database";
import { TABLE_COLUMNS, type TableName } from "@/data/tables";

const run = promisify(execFile);

export type LibrarySize = "S" | "M" | "L";

type Row = Record<string, SqlValue>;

/** The backup document: `version`, `timestamp` and one list of rows per table. */
export interface LibraryDocument {
  timestamp: string;
  [list: string]: unknown;
}

const REPOSITORY = resolve(fileURLToPath(new URL("../../..", import.meta.url)));

export function benchKit(): string {
  const candidates = [process.env.INKWARDEN_BENCH_KIT, join(REPOSITORY, "..", "shared", "bench"), join(REPOSITORY, "..", "..", "shared", "bench")];
  const found = candidates.find((folder) => folder !== undefined && existsSync(join(folder, "gen-library")));
  if (found === undefined) throw new Error("no bench kit: set INKWARDEN_BENCH_KIT to the folder holding gen-library");
  return found;
}

/** The library's database.json, generated once per size and kept in the temporary folder (it is deterministic). */
export async function generatedLibrary(size: LibrarySize): Promise<LibraryDocument> {
  const cached = join(tmpdir(), `inkwarden-library-${size}.json`);
  if (!existsSync(cached)) {
    const zip = join(tmpdir(), `inkwarden-library-${size}-${process.pid}.zip`);
    await run("python3", [join(benchKit(), "gen-library"), "--size", size, "--out", zip], { maxBuffer: 1 << 24 });
    const { stdout } = await run("unzip", ["-p", zip, "database.json"], { maxBuffer: 1 << 30, encoding: "utf8" });
    await writeFile(cached, stdout);
  }
  return JSON.parse(await readFile(cached, "utf8")) as LibraryDocument;
}

// The document's lists in an order that respects the foreign keys, with the table each one fills.
const LISTS: ReadonlyArray<[list: string, table: TableName]> = [
  ["novels", "novels"],
  ["chapters", "chapters"],
  ["characters", "characters"],
  ["locations", "locations"],
  ["items", "items"],
  ["factions", "factions"],
  ["magic_systems", "magic_systems"],
  ["cultures", "cultures"],
  ["timeline_events", "timeline_events"],
  ["bestiary", "bestiary_flora"],
  ["settings", "settings"],
  ["writing_stats", "writing_stats"],
  ["notes", "notes"],
];

const BATCH = 250;

/** Writes every row of the document (ids kept; the settings row replaced) in batches of one transaction each. */
export async function loadLibrary(db: Database, document: LibraryDocument): Promise<void> {
  for (const [list, table] of LISTS) {
    const rows = (document[list] ?? []) as Row[];
    if (rows.length === 0) continue;
    const known: readonly string[] = TABLE_COLUMNS[table];
    const columns = Object.keys(rows[0]!).filter((column) => known.includes(column));
    const sql = `INSERT OR REPLACE INTO ${table} (${columns.join(", ")}) VALUES (${columns.map((_, i) => `$${i + 1}`).join(", ")})`;
    for (let start = 0; start < rows.length; start += BATCH) {
      const statements: SqlStatement[] = rows.slice(start, start + BATCH).map((row) => ({ sql, values: columns.map((column) => row[column] ?? null) }));
      await db.transaction(statements);
    }
  }
}
