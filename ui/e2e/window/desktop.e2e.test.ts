// The window as a desktop program: its class and icon, one running copy per library, links to the
// desktop's browser, Spanish spell checking that leaves the lexicon alone, and the size and place it
// comes back with.
import { execFile, spawn } from "node:child_process";
import { chmod, mkdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { inkwardenBinary, makeTemporaryHome } from "../support/serve";
import type { GroupProcess } from "./process-group";
import { readPng } from "./png";
import { until, waitForPage } from "./waiting";
import { startDriver, type Driver, type Session } from "./webdriver";
import { startWindowManager } from "./window-manager";
import { bridgeFromPage, ORIGIN } from "./pageBridge";

const run = promisify(execFile);
const START_URL = `${ORIGIN}/`;
const RESULTS = join(dirname(fileURLToPath(import.meta.url)), "../../../test-results/window");
const APP_ID = "com.brelvik.inkwarden";

let home: string;
let env: NodeJS.ProcessEnv;
let config: string;
let opened: string;
let windowManager: GroupProcess | undefined;
let driver: Driver | undefined;
let session: Session;

/** A stand-in browser: every address the desktop hands it is appended to a file. */
async function installFakeBrowser(): Promise<void> {
  const script = join(home, "fake-browser.sh");
  await writeFile(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> "${opened}"\n`);
  await chmod(script, 0o755);
  const applications = join(env.XDG_DATA_HOME!, "applications");
  await mkdir(applications, { recursive: true });
  // Every kind of address the page might try to hand out goes to it, so a leak would be seen.
  const kinds = ["x-scheme-handler/https", "x-scheme-handler/http", "x-scheme-handler/file", "x-scheme-handler/javascript", "text/plain", "inode/directory"];
  await writeFile(
    join(applications, "fake-browser.desktop"),
    `[Desktop Entry]\nType=Application\nName=Fake browser\nExec=${script} %u\nMimeType=${kinds.join(";")};\nNoDisplay=true\n`,
  );
  await writeFile(join(env.XDG_CONFIG_HOME!, "mimeapps.list"), `[Default Applications]\n${kinds.map((kind) => `${kind}=fake-browser.desktop`).join("\n")}\n`);
}

const openedAddresses = async () => (await readFile(opened, "utf8").catch(() => "")).split("\n").filter(Boolean);

async function startProgram(): Promise<Session> {
  const started = await driver!.newSession({
    browserName: "Inkwarden",
    "webkitgtk:browserOptions": { binary: inkwardenBinary(), args: [] },
  });
  await started.setScriptTimeout(30_000);
  await waitForPage(started, START_URL);
  return started;
}

/** The X window of the program (found by its class, which the launcher's StartupWMClass names). */
async function programWindow(): Promise<string> {
  const { stdout } = await run("xdotool", ["search", "--onlyvisible", "--class", `^${APP_ID.replaceAll(".", "\\.")}$`], { env });
  const ids = stdout.trim().split("\n").filter(Boolean);
  expect(ids).toHaveLength(1);
  return ids[0]!;
}

const xprop = async (id: string, property: string) => (await run("xprop", ["-id", id, property], { env, maxBuffer: 1 << 24 })).stdout;
const activeWindow = async () => (await run("xdotool", ["getactivewindow"], { env }).catch(() => ({ stdout: "" }))).stdout.trim();

const bridge = <T>(op: string, args: Record<string, unknown>) => bridgeFromPage<T>(session, op, args);

async function programEnded(): Promise<void> {
  const pids = async () => (await run("pgrep", ["-f", inkwardenBinary()]).catch(() => ({ stdout: "" }))).stdout.trim();
  await until(
    async () => {
      const found = (await pids()).split("\n").filter(Boolean);
      const ours = await Promise.all(found.map((pid) => readFile(`/proc/${pid}/environ`, "utf8").then((e) => e.split("\0").includes(`HOME=${home}`), () => false)));
      return ours.some(Boolean);
    },
    (running) => !running,
    "the program to end",
  );
}

beforeAll(async () => {
  const temporary = await makeTemporaryHome();
  home = temporary.home;
  env = { ...process.env, ...temporary.env, INKWARDEN_AUTOMATION: "1" };
  config = join(env.XDG_CONFIG_HOME!, APP_ID);
  opened = join(home, "opened.txt");
  await installFakeBrowser();
  windowManager = await startWindowManager(env);
  driver = await startDriver(env);
  session = await startProgram();
});

afterAll(async () => {
  if (session) await session.end().catch(() => {});
  await driver?.stop();
  if (driver) {
    await mkdir(RESULTS, { recursive: true });
    await writeFile(join(RESULTS, "desktop-driver.log"), driver.log());
  }
  await windowManager?.stop();
  if (home) await rm(home, { recursive: true, force: true });
});

describe("the window on the desktop", () => {
  it("carries the launcher's class and an icon", async () => {
    const id = await programWindow();
    expect(await xprop(id, "WM_CLASS")).toContain(`"${APP_ID}", "${APP_ID}"`);
    // Built into the program: this home has no icon theme with the program's icon.
    expect(await xprop(id, "_NET_WM_ICON")).toMatch(/Icon \(48 x 48\)/);
  });

  it("brings the running window to the front when the program starts again, and the second start ends", async () => {
    const id = await programWindow();
    await run("xdotool", ["windowminimize", id], { env });
    await until(() => xprop(id, "_NET_WM_STATE"), (state) => state.includes("_NET_WM_STATE_HIDDEN"), "the window minimised");

    const second = spawn(inkwardenBinary(), [], { env: { ...env, INKWARDEN_AUTOMATION: "" }, stdio: ["ignore", "pipe", "pipe"] });
    let output = "";
    second.stdout.on("data", (chunk: Buffer) => (output += chunk.toString()));
    second.stderr.on("data", (chunk: Buffer) => (output += chunk.toString()));
    const status = await new Promise<number | null>((resolve) => second.on("exit", resolve));
    expect(status, output).toBe(0);
    expect(output).toContain("already running; its window was brought to the front");

    await until(() => xprop(id, "_NET_WM_STATE"), (state) => !state.includes("_NET_WM_STATE_HIDDEN"), "the window shown again");
    await until(activeWindow, (active) => active === id, "the window active");
    expect(await session.currentUrl()).toBe(START_URL);
  });
});

describe("links", () => {
  /** Adds a link (or a button that calls window.open) to the page and clicks it as the writer would. */
  async function clickOutward(kind: "link" | "new-tab link" | "window.open", address: string): Promise<void> {
    await session.execute(
      `const [kind, address] = arguments;
       document.getElementById("outward")?.remove();
       const element = document.createElement(kind === "window.open" ? "button" : "a");
       element.id = "outward";
       element.textContent = "fuera";
       element.style.cssText = "position:fixed;left:300px;top:300px;z-index:99999;padding:20px;background:#fff";
       if (kind === "window.open") element.addEventListener("click", () => window.open(address, "_blank", "noopener,noreferrer"));
       else element.href = address;
       if (kind === "new-tab link") element.target = "_blank";
       document.body.append(element);`,
      [kind, address],
    );
    await session.click(await session.findElement("#outward"));
  }

  it("hands an https: address the writer clicks to the desktop's browser, and nothing else", async () => {
    const refused = [
      ["link", "file:///etc/hostname"],
      ["new-tab link", "file:///etc/hostname"],
      ["window.open", "file:///etc/hostname"],
      ["link", "javascript:void(document.title='x')"],
      ["window.open", "javascript:void(0)"],
      ["new-tab link", "http://example.org/plain"],
    ] as const;
    for (const [kind, address] of refused) await clickOutward(kind, address);
    const followed = [
      ["new-tab link", "https://example.org/notas?v=1.0.4"],
      ["link", "https://example.org/descarga"],
      ["window.open", "https://example.org/abierta"],
    ] as const;
    for (const [kind, address] of followed) await clickOutward(kind, address);

    // The refused ones were clicked first: once the last followed one arrived, a leak would be there too.
    const seen = await until(openedAddresses, (lines) => lines.includes("https://example.org/abierta"), "the browser asked");
    expect(seen.sort()).toEqual(followed.map(([, address]) => address).sort());
    expect(await session.currentUrl()).toBe(START_URL);
    // A script's own click, without the writer, opens nothing.
    await session.execute(`const a = document.createElement("a"); a.href = "https://example.org/script"; a.target = "_blank"; document.body.append(a); a.click();`);
    await clickOutward("link", "https://example.org/after");
    await until(openedAddresses, (lines) => lines.includes("https://example.org/after"), "the browser asked again");
    expect(await openedAddresses()).not.toContain("https://example.org/script");
  });
});

describe("spell checking", () => {
  /** Seeds a novel with a chapter and lexicon words through the bridge, once the page has set the database up. */
  async function seedNovel(words: string[]): Promise<number> {
    await session.navigate(`${ORIGIN}/novelas`);
    await waitForPage(session, `${ORIGIN}/novelas`);
    const db = await bridge<string>("database/load", { name: "inkwarden.db" });
    const select = (sql: string) => bridge<unknown[]>("database/select", { db, sql, values: [] });
    await until(() => select("SELECT name FROM sqlite_master WHERE name = 'lexicon'"), (rows) => rows.length === 1, "the database set up");
    const insert = (sql: string, values: unknown[]) => bridge<{ lastInsertId: number }>("database/execute", { db, sql, values });
    const novel = await insert("INSERT INTO novels (title) VALUES ($1)", ["El lago"]);
    await insert(
      "INSERT INTO chapters (novel_id, title, content, word_count, order_index, characters, metadata) VALUES ($1, 'Uno', '<p>Érase una vez</p>', 3, 1, '[]', '{}')",
      [novel.lastInsertId],
    );
    for (const word of words) await insert("INSERT INTO lexicon (novel_id, word) VALUES ($1, $2)", [novel.lastInsertId, word]);
    return novel.lastInsertId;
  }

  async function openChapter(novelId: number): Promise<void> {
    const workspace = `${ORIGIN}/novelas/editor?id=${novelId}`;
    await session.navigate(workspace);
    await waitForPage(session, workspace);
    await session.executeAsync(
      `const done = arguments[0];
       const step = () => {
         if (document.querySelector(".ProseMirror")?.editor) return done(true);
         const card = document.querySelector('[data-testid="chapter-card"]');
         if (card && !window.__opening) { window.__opening = true; card.click(); }
         setTimeout(step, 50);
       };
       step();`,
    );
  }

  type Box = { left: number; top: number; right: number; bottom: number };
  /** Where each word stands in the editor, in the screenshot's pixels. */
  const wordBoxes = (words: string[]) =>
    session.execute<Record<string, Box>>(
      `const boxes = {};
       const root = document.querySelector(".ProseMirror");
       const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
       for (let node = walker.nextNode(); node; node = walker.nextNode())
         for (const word of arguments[0]) {
           const at = node.data.indexOf(word);
           if (at < 0) continue;
           const range = document.createRange();
           range.setStart(node, at);
           range.setEnd(node, at + word.length);
           const r = range.getBoundingClientRect();
           boxes[word] = { left: Math.round(r.left), top: Math.round(r.top), right: Math.round(r.right), bottom: Math.round(r.bottom) };
         }
       return boxes;`,
      [words],
    );

  /** Red pixels of a misspelling underline just below each word's text. */
  async function underlined(words: string[]): Promise<Record<string, number>> {
    const boxes = await wordBoxes(words);
    const png = await session.screenshot();
    const picture = readPng(png);
    const counts: Record<string, number> = {};
    for (const word of words) {
      const box = boxes[word];
      if (!box) throw new Error(`${word} is not in the editor`);
      let red = 0;
      const from = box.top + Math.floor((box.bottom - box.top) / 2);
      // WebKitGTK draws a dark red (about #8b0c0e) wavy line a few pixels under the glyphs.
      for (let y = from; y <= Math.min(box.bottom + 6, picture.height - 1); y++)
        for (let x = box.left; x < Math.min(box.right, picture.width); x++) {
          const [r, g, b] = picture.at(x, y);
          if (r > 100 && r > 3 * g && r > 3 * b) red++;
        }
      counts[word] = red;
    }
    await writeFile(join(RESULTS, "spelling.png"), png);
    return counts;
  }

  it("marks a misspelt Spanish word and neither a correct one nor the novel's lexicon words", async () => {
    // "Ithilá" ends in an accented letter, so the editor's own lexicon mark does not cover it before a
    // space: only the checker's word list keeps it unmarked.
    const lexicon = ["Ithilá", "Vaelor"];
    const novelId = await seedNovel(lexicon);
    await openChapter(novelId);
    const wordList = join(config, "enchant", "es_ES.dic");
    await until(() => readFile(wordList, "utf8").catch(() => ""), (text) => text === "Ithilá\nVaelor\n", "the lexicon as the checker's word list");

    const editor = await session.findElement(".ProseMirror");
    await session.typeInto(editor, " Vaelor llegó con Ithilá al camino de blorfintz y siguió. ");
    await mkdir(RESULTS, { recursive: true });
    const words = ["Vaelor", "Ithilá", "camino", "blorfintz", "siguió"];
    const counts = await until(() => underlined(words), (seen) => (seen.blorfintz ?? 0) > 3, "the misspelt word underlined");
    expect({ ...counts, blorfintz: "marked" }).toEqual({ Vaelor: 0, Ithilá: 0, camino: 0, blorfintz: "marked", siguió: 0 });
  });
});

describe("size and place", () => {
  it("comes back with the size, place and maximised state it had", async () => {
    const id = await programWindow();
    await run("xdotool", ["windowsize", id, "1000", "700"], { env });
    await run("xdotool", ["windowmove", id, "60", "50"], { env });
    const stateFile = join(config, "window.json");
    type Saved = { width: number; height: number; x?: number; y?: number; maximized: boolean };
    const read = async (): Promise<Saved | null> => JSON.parse(await readFile(stateFile, "utf8").catch(() => "null")) as Saved | null;
    const moved = await until(read, (saved) => saved?.width === 1000 && saved.height === 700 && saved.x !== undefined, "the new size saved");
    await bridge("window/toggleMaximize", {});
    await until(read, (saved) => saved?.maximized === true, "the maximised state saved");
    // Maximised keeps the size and place to return to.
    expect(await read()).toEqual({ ...moved, maximized: true });

    await run("wmctrl", ["-c", "Inkwarden"], { env });
    await programEnded();
    await session.end().catch(() => {});

    session = await startProgram();
    type Size = { width: number; height: number };
    await until(() => bridge<Size>("window/innerSize", {}), (size) => size.width > 1000 && size.height > 700, "maximised again");
    await bridge("window/toggleMaximize", {});
    await until(() => bridge<Size>("window/innerSize", {}), (size) => size.width === 1000 && size.height === 700, "the remembered size");
    await until(read, (saved) => saved?.maximized === false, "the restored state saved");
    expect(await read()).toEqual(moved);
  });

  it("starts at 800 × 600 from a damaged file", async () => {
    await run("wmctrl", ["-c", "Inkwarden"], { env });
    await programEnded();
    await session.end().catch(() => {});
    await writeFile(join(config, "window.json"), '{"width": 1000, "height": ');
    session = await startProgram();
    expect(await bridge("window/innerSize", {})).toEqual({ width: 800, height: 600 });
  });
});
