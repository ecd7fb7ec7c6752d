// The interface's typed host client against a real `inkwarden serve`, from Node.
import { readFile as readFromDisk, stat } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { isHost, useBridgeTransport } from "@/host/bridge";
import {
  appVersion,
  dbExecute,
  dbLoad,
  dbSelect,
  documentDir,
  fileExists,
  joinPath,
  makeFolder,
  readFile,
  setFullscreen,
  writeFile,
} from "@/host/services";
import { startServe, type ServeInstance } from "../support/serve";

let server: ServeInstance;

beforeAll(async () => {
  server = await startServe();
  useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
});

afterAll(async () => {
  useBridgeTransport(null);
  await server?.stop();
});

describe("host client against serve mode", () => {
  it("reaches the host", async () => {
    expect(isHost()).toBe(true);
    await expect(appVersion()).resolves.toBe("1.0.3");
    await expect(documentDir()).resolves.toBe(join(server.home, "Documents"));
    await expect(joinPath("Inkwarden", "mapas", "norte.png")).resolves.toBe("Inkwarden/mapas/norte.png");
  });

  it("round-trips every byte value through a file under Documents", async () => {
    const bytes = Uint8Array.from({ length: 256 }, (_, i) => i);
    const path = "Inkwarden/portadas/ñandú.png";
    await expect(fileExists(path, { baseDir: "document" })).resolves.toBe(false);
    await makeFolder("Inkwarden/portadas", { baseDir: "document", recursive: true });
    await writeFile(path, bytes, { baseDir: "document" });
    await expect(fileExists(path, { baseDir: "document" })).resolves.toBe(true);
    expect([...(await readFile(path, { baseDir: "document" }))]).toEqual([...bytes]);
    const absolute = await joinPath(await documentDir(), path);
    expect([...(await readFile(absolute))]).toEqual([...bytes]);
    expect([...(await readFromDisk(join(server.home, "Documents", path)))]).toEqual([...bytes]);
  });

  it("rejects with the host's message", async () => {
    const outside = join(server.home, ".config", "com.brelvik.inkwarden", "x.bin");
    await expect(writeFile(outside, new Uint8Array([1]))).rejects.toThrow(/^forbidden path:/);
    await expect(readFile("no-such-file.txt", { baseDir: "document" })).rejects.toThrow(/\S/);
    await expect(setFullscreen(true)).rejects.toThrow(/\S/);
  });

  it("runs statements on the database in the configuration folder", async () => {
    const db = await dbLoad("inkwarden.db");
    expect(db).toBe("inkwarden.db");
    await expect(dbLoad("inkwarden.db")).resolves.toBe(db);
    await dbExecute(db, "CREATE TABLE writing_stats (id INTEGER PRIMARY KEY AUTOINCREMENT, date TEXT UNIQUE, words_count INTEGER)");
    const upsert =
      "INSERT INTO writing_stats (date, words_count) VALUES ($1, $2) ON CONFLICT(date) DO UPDATE SET words_count = words_count + $2";
    const first = await dbExecute(db, upsert, ["2025-01-31", 250]);
    expect(first).toEqual({ rowsAffected: 1, lastInsertId: 1 });
    await dbExecute(db, upsert, ["2025-01-31", 250]);
    await expect(dbSelect(db, "SELECT date, words_count FROM writing_stats WHERE date = ?", ["2025-01-31"])).resolves.toEqual([
      { date: "2025-01-31", words_count: 500 },
    ]);
    await expect(dbSelect(db, "SELECT * FROM writing_stats WHERE words_count > $1", [10_000])).resolves.toEqual([]);
    await expect(dbSelect(db, "SELECT * FROM novels")).rejects.toThrow(/no such table: novels/);
    await stat(join(server.home, ".config", "com.brelvik.inkwarden", "inkwarden.db"));
  });
});
