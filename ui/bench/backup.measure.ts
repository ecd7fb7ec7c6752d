// Backup and restore of a large library (INKWARDEN_BENCH_ARCHIVE, the L archive of gen-library) through a
// real `inkwarden serve`, next to sqlite3's .dump and .read of the same database file. Prints figures.
import { execFileSync } from "node:child_process";
import { readFile, rm, stat } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, expect, it } from "vitest";
import { backupDatabase, restoreDatabase } from "@/data/backup/backup";
import { getDb } from "@/data/getDb";
import type { ServeInstance } from "../e2e/support/serve";
import { serveWithBridge, stopBench } from "./support";

const RUNS = 3;
let server: ServeInstance;

async function median(work: () => Promise<void> | void): Promise<string> {
  const times: number[] = [];
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    await work();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  return `median ${(times[Math.floor(RUNS / 2)]! / 1000).toFixed(2)} s (min ${(times[0]! / 1000).toFixed(2)}, max ${(times[RUNS - 1]! / 1000).toFixed(2)}; ${RUNS} runs)`;
}

beforeAll(async () => {
  server = await serveWithBridge();
});
afterAll(() => stopBench(server));

it("measures backup and restore of the library", async () => {
  const archivePath = process.env.INKWARDEN_BENCH_ARCHIVE;
  if (archivePath === undefined) throw new Error("set INKWARDEN_BENCH_ARCHIVE to a backup archive");
  const archive = new Uint8Array(await readFile(archivePath));
  expect(await getDb()).not.toBeNull();
  const dbFile = join(server.home, ".config", "com.brelvik.inkwarden", "inkwarden.db");
  const work = join(server.home, "bench");
  execFileSync("mkdir", ["-p", work]);

  const restore = await median(async () => expect(await restoreDatabase(archive)).toBe(true));
  const backup = await median(async () => expect(await backupDatabase()).toBe(true));
  const dump = join(work, "dump.sql");
  const sqliteDump = await median(() => {
    execFileSync("sh", ["-c", `sqlite3 '${dbFile}' .dump > '${dump}'`]);
  });
  const sqliteRead = await median(async () => {
    await rm(join(work, "read.db"), { force: true });
    execFileSync("sqlite3", [join(work, "read.db"), `.read ${dump}`]);
  });
  const lines = [
    `library: ${(archive.length / 1e6).toFixed(1)} MB archive, database file ${((await stat(dbFile)).size / 1e6).toFixed(1)} MB`,
    `restore (checks, copy of the data replaced, one transaction): ${restore}`,
    `backup (archive into Downloads): ${backup}`,
    `sqlite3 .dump of the same file: ${sqliteDump}`,
    `sqlite3 .read of that dump into a new file: ${sqliteRead}`,
  ];
  console.log(lines.map((line) => `  backup ${line}`).join("\n"));
});
