// Closing the real window while a chapter save is still pending: the window waits for the page to
// write it, and a page that does not answer cannot keep the window open. Each case closes the program
// and starts it again on the same home.
import { execFile } from "node:child_process";
import { mkdir, readdir, readFile, rm, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { inkwardenBinary, makeTemporaryHome } from "../support/serve";
import type { GroupProcess } from "./process-group";
import { until, waitForPage } from "./waiting";
import { startDriver, type Driver, type Session } from "./webdriver";
import { startWindowManager } from "./window-manager";
import { bridgeFromPage, ORIGIN } from "./pageBridge";

const run = promisify(execFile);
const START_URL = `${ORIGIN}/`;
const RESULTS = join(dirname(fileURLToPath(import.meta.url)), "../../../test-results/window");

let home: string;
let env: NodeJS.ProcessEnv;
let windowManager: GroupProcess | undefined;
let driver: Driver | undefined;

beforeAll(async () => {
  const temporary = await makeTemporaryHome();
  home = temporary.home;
  env = { ...process.env, ...temporary.env, INKWARDEN_AUTOMATION: "1" };
  windowManager = await startWindowManager(env);
  driver = await startDriver(env);
});

afterAll(async () => {
  await driver?.stop();
  if (driver) {
    await mkdir(RESULTS, { recursive: true });
    await writeFile(join(RESULTS, "closing-driver.log"), driver.log());
  }
  await windowManager?.stop();
  if (home) await rm(home, { recursive: true, force: true });
});

/** Starts the program on the test's home, in a new session at the start page. */
async function startProgram(): Promise<Session> {
  const session = await driver!.newSession({
    browserName: "Inkwarden",
    "webkitgtk:browserOptions": { binary: inkwardenBinary(), args: [] },
  });
  await session.setScriptTimeout(30_000);
  await waitForPage(session, START_URL);
  return session;
}

/** Processes of the program running on this test's home. */
async function programsRunning(): Promise<number[]> {
  const found: number[] = [];
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const [name, environment] = await Promise.all([
        readFile(`/proc/${entry}/comm`, "utf8"),
        readFile(`/proc/${entry}/environ`, "utf8"),
      ]);
      if (name.trim() === "inkwarden" && environment.split("\0").includes(`HOME=${home}`)) found.push(Number(entry));
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return found;
}

async function programEnded(session: Session): Promise<void> {
  await until(programsRunning, (pids) => pids.length === 0, "the program to end");
  await session.end().catch(() => {});
}

async function sql<T>(query: string): Promise<T[]> {
  const file = join(home, ".config", "com.brelvik.inkwarden", "inkwarden.db");
  const { stdout } = await run("sqlite3", ["-json", "-readonly", file, query]);
  return stdout.trim() === "" ? [] : (JSON.parse(stdout) as T[]);
}

let chapters = 0;

/** A novel with one chapter, written through the bridge once the library page has set the database up. */
async function seedChapter(session: Session): Promise<{ novelId: number; chapterId: number; title: string }> {
  await session.navigate(`${ORIGIN}/novelas`);
  await waitForPage(session, `${ORIGIN}/novelas`);
  const db = await bridgeFromPage<string>(session, "database/load", { name: "inkwarden.db" });
  const tables = () => bridgeFromPage<unknown[]>(session, "database/select", { db, sql: "SELECT name FROM sqlite_master WHERE name = 'chapters'", values: [] });
  await until(tables, (rows) => rows.length === 1, "the database set up");
  chapters += 1;
  const title = `Capítulo ${chapters}`;
  const insert = (statement: string, values: unknown[]) =>
    bridgeFromPage<{ lastInsertId: number }>(session, "database/execute", { db, sql: statement, values });
  const novel = await insert("INSERT INTO novels (title) VALUES ($1)", [`Novela ${chapters}`]);
  const chapter = await insert(
    "INSERT INTO chapters (novel_id, title, content, word_count, order_index, characters, metadata) VALUES ($1, $2, $3, 3, 1, '[]', '{}')",
    [novel.lastInsertId, title, "<p>Antes del cierre</p>"],
  );
  return { novelId: novel.lastInsertId, chapterId: chapter.lastInsertId, title };
}

/** Opens the chapter from the novel's workspace; resolves once its editor is ready. */
async function openInEditor(session: Session, novelId: number, title: string): Promise<void> {
  const workspace = `${ORIGIN}/novelas/editor?id=${novelId}`;
  await session.navigate(workspace);
  await waitForPage(session, workspace);
  await session.executeAsync(
    `const [title, done] = arguments;
     const ready = () => document.querySelector(".ProseMirror")?.editor;
     const step = () => {
       if (ready()) return done(true);
       const card = [...document.querySelectorAll('[data-testid="chapter-card"]')].find((c) => c.querySelector("h3, h2, h4")?.textContent === title);
       if (card && !window.__opening) { window.__opening = true; card.click(); }
       setTimeout(step, 50);
     };
     step();`,
    [title],
  );
}

/** Changes the text as typing would: the save is then pending for a second. */
async function typeAtEnd(session: Session, text: string): Promise<void> {
  await session.execute(
    `const editor = document.querySelector(".ProseMirror").editor;
     editor.commands.focus("end");
     editor.commands.insertContent(arguments[0]);`,
    [text],
  );
}

const editorHtml = (session: Session) => session.execute<string>(`return document.querySelector(".ProseMirror").editor.getHTML();`);

type Close = (session: Session) => Promise<unknown>;

// The window manager's close (as the title bar's button) reaches GTK as "delete-event"; WebDriver's
// close-window command does not: WebKit emits the view's "close" signal instead. Both are guarded.
const closeThroughWindowManager: Close = () => run("wmctrl", ["-c", "Inkwarden"], { env });
const closeThroughWebDriver: Close = (session) => session.closeWindow();

describe("closing the window with a save pending", () => {
  it.each<[string, Close]>([
    ["through the window manager (delete-event)", closeThroughWindowManager],
    ["through WebDriver's close window (the view's close)", closeThroughWebDriver],
  ])("writes the text before the window goes, %s", async (_how, close) => {
    const session = await startProgram();
    const { novelId, chapterId, title } = await seedChapter(session);
    await openInEditor(session, novelId, title);
    await typeAtEnd(session, " y después");
    await close(session);
    await programEnded(session);
    expect(await sql(`SELECT content, word_count FROM chapters WHERE id = ${chapterId}`)).toEqual([
      { content: "<p>Antes del cierre y después</p>", word_count: 5 },
    ]);

    const again = await startProgram();
    try {
      // Written before the window went, so no rescue copy was left behind.
      expect(await again.execute("return localStorage.getItem(arguments[0]);", [`chapter_rescue_${novelId}_${chapterId}`])).toBeNull();
      await openInEditor(again, novelId, title);
      expect(await editorHtml(again)).toBe("<p>Antes del cierre y después</p>");
    } finally {
      await closeThroughWindowManager(again);
      await programEnded(again);
    }
  });
});

describe("a save that cannot finish before closing", () => {
  it("keeps a rescue copy when the text cannot be written before closing; the next opening writes it", async () => {
    const session = await startProgram();
    const { novelId, chapterId, title } = await seedChapter(session);
    await openInEditor(session, novelId, title);
    // The store refuses this page's writes of the new text.
    await session.execute(
      `const send = window.fetch.bind(window);
       window.fetch = (input, init) => String(init?.body ?? "").includes("y después") ? Promise.reject(new TypeError("store down")) : send(input, init);
       return true;`,
    );
    await typeAtEnd(session, " y después");
    await closeThroughWindowManager(session);
    await programEnded(session);
    expect(await sql(`SELECT content FROM chapters WHERE id = ${chapterId}`)).toEqual([{ content: "<p>Antes del cierre</p>" }]);

    const again = await startProgram();
    try {
      await openInEditor(again, novelId, title);
      expect(await editorHtml(again)).toBe("<p>Antes del cierre y después</p>");
      const stored = () => sql<{ content: string }>(`SELECT content FROM chapters WHERE id = ${chapterId}`);
      await until(stored, (rows) => rows[0]?.content === "<p>Antes del cierre y después</p>", "the rescued text written");
      const slot = () => again.execute("return localStorage.getItem(arguments[0]);", [`chapter_rescue_${novelId}_${chapterId}`]);
      await until(slot, (value) => value === null, "the rescue copy cleared");
    } finally {
      await closeThroughWindowManager(again);
      await programEnded(again);
    }
  });
  it.each([
    // Kept reachable: WebKit gives up at once on a promise nothing refers to.
    ["never answers", "() => (window.__never = new Promise(() => {}))", "the page did not finish its saves within 3000 ms; closing anyway"],
    ["fails", "() => Promise.reject(new Error('saves broken'))", "the page could not finish its saves before closing"],
  ])("cannot keep the window open when its hook %s; the host says why", async (_case, hook, message) => {
    const session = await startProgram();
    await session.execute(`window.__inkwardenBeforeClose = ${hook}; return true;`);
    const logBefore = driver!.log().length;
    await closeThroughWindowManager(session);
    await programEnded(session);
    expect(driver!.log().slice(logBefore)).toContain(message);
  });
});
