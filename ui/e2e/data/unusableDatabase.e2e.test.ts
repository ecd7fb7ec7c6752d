// A database the host cannot use is said in the window, never swapped for the browser's store, and the
// file is left exactly as it was.
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { mkdir, readFile, rm, writeFile } from "node:fs/promises";
import { join } from "node:path";
import { promisify } from "node:util";
import { afterEach, describe, expect, it } from "vitest";
import { resetDbForTests } from "@/data/getDb";
import { saveNovel } from "@/data/stores/novels";
import { useBridgeTransport } from "@/host/bridge";
import { openBrowser, type BrowserSession } from "../support/browser";
import { makeTemporaryHome, startServe, type ServeInstance } from "../support/serve";

const run = promisify(execFile);

let home = "";
let serve: ServeInstance | undefined;
let browser: BrowserSession | undefined;

afterEach(async () => {
  useBridgeTransport(null);
  resetDbForTests();
  await browser?.close();
  await serve?.stop();
  await rm(home, { recursive: true, force: true });
  browser = undefined;
  serve = undefined;
});

const configFolder = () => join(home, ".config", "com.brelvik.inkwarden");
const dbFile = () => join(configFolder(), "inkwarden.db");
const checksum = async () => createHash("sha256").update(await readFile(dbFile())).digest("hex");

/** A real database file with one novel, left by a clean stop, in the older rollback journal mode. */
async function fileWithANovel(): Promise<void> {
  const first = await startServe({ home });
  useBridgeTransport({ baseUrl: first.baseUrl, headers: first.bridgeHeaders });
  resetDbForTests();
  await saveNovel({ title: "El faro de sal" });
  useBridgeTransport(null);
  resetDbForTests();
  await first.stop();
  await run("sqlite3", [dbFile(), "PRAGMA journal_mode=DELETE;"]);
}

const FILES = {
  "random bytes": async () => {
    await mkdir(configFolder(), { recursive: true });
    await writeFile(dbFile(), Buffer.from(Array.from({ length: 16384 }, (_, i) => (i * 131 + 7) & 0xff)));
  },
  "a broken page": async () => {
    await fileWithANovel();
    // The page the set-up reads first: the settings table's.
    const { stdout } = await run("sqlite3", [dbFile(), "SELECT rootpage FROM sqlite_master WHERE name = 'settings'; PRAGMA page_size;"]);
    const [root, pageSize] = stdout.trim().split("\n").map(Number) as [number, number];
    const bytes = await readFile(dbFile());
    bytes.fill(0xa5, (root - 1) * pageSize, root * pageSize);
    await writeFile(dbFile(), bytes);
  },
  "a read-only folder": fileWithANovel,
};

// Mounts the configuration folder read-only in a mount namespace of the program's own.
const READ_ONLY = (folder: string) => ["unshare", "-m", "sh", "-c", 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" && shift && exec "$@"', "sh", folder];

describe.each([
  ["random bytes", "unusable", "No se pudo abrir la base de datos"],
  ["a broken page", "unusable", "No se pudo abrir la base de datos"],
  ["a read-only folder", "readOnly", "La base de datos solo se puede leer"],
] as const)("a database file with %s", (file, kind, title) => {
  it("is named in the window with its place, left unchanged, and nothing goes to local storage", async () => {
    ({ home } = await makeTemporaryHome());
    await FILES[file]();
    const before = await checksum();
    serve = await startServe({ home, launcher: kind === "readOnly" ? READ_ONLY(configFolder()) : [] });
    browser = await openBrowser();
    await browser.context.route((url) => url.hostname !== "127.0.0.1", (route) => route.abort("blockedbyclient"));
    const { page } = browser;
    page.on("dialog", (dialog) => void dialog.dismiss());
    await page.goto(serve.url);
    await page.goto(`${serve.baseUrl}/novelas`);

    const notice = page.getByTestId("database-problem");
    await notice.waitFor();
    expect(await notice.getAttribute("data-kind")).toBe(kind);
    const text = await notice.innerText();
    expect(text).toContain(title);
    expect(text).toContain(dbFile());
    expect(text).toContain("El archivo no se ha modificado.");

    // The library shows what a readable file holds; a new novel is refused, not kept elsewhere.
    if (kind === "readOnly") await page.getByRole("heading", { name: "El faro de sal" }).waitFor();
    await page.getByRole("button", { name: "Nueva Novela" }).click();
    await page.getByLabel("Título de la Obra").fill("Perdida");
    await page.getByRole("button", { name: "Crear Proyecto Literario" }).click();
    await page.waitForLoadState("networkidle");
    // Only the theme's copies (the one painted before any script runs included), never the writer's data.
    const themeKeys = ["theme", "theme_at_start"];
    expect(await page.evaluate((kept) => Object.keys(localStorage).filter((key) => !kept.includes(key)), themeKeys)).toEqual([]);

    await serve.stop();
    expect(await checksum()).toBe(before);
  });
});
