// The real window (WebKitGTK under Xvfb): start-up watched from the X display, then through WebKitWebDriver
// the start page, the lists, opening chapters, typing at a steady 8 keys per second (XTest keys from
// xdotool) and memory. With INKWARDEN_BENCH_BASELINE set to another build of the program, every figure is
// taken for both, runs interleaved. Prints figures only.
import { execFile, spawn } from "node:child_process";
import { copyFile, mkdir, readdir, readFile, rm } from "node:fs/promises";
import { join } from "node:path";
import { createInterface } from "node:readline";
import { promisify } from "node:util";
import { afterAll, beforeAll, it } from "vitest";
import { getDb, resetDbForTests } from "@/data/getDb";
import { useBridgeTransport } from "@/host/bridge";
import { inkwardenBinary, makeTemporaryHome, startServe } from "../e2e/support/serve";
import { spawnGroup, type GroupProcess } from "../e2e/window/process-group";
import { startDriver, type Driver, type Session } from "../e2e/window/webdriver";
import { startWindowManager } from "../e2e/window/window-manager";
import { chapterHtml, loadBackupRows, unclosedQuotesHtml, type BackupRows } from "./benchLibrary";

const run = promisify(execFile);
const RUNS = Number(process.env.INKWARDEN_BENCH_RUNS ?? 5);
const PROBE = process.env.INKWARDEN_PAINT_PROBE ?? "";
// How long the window is watched after it is mapped; on a loaded machine the page can take longer than 4 s.
const WATCH_MS = Number(process.env.INKWARDEN_BENCH_WATCH_MS ?? 8000);
// A bare WebKitGTK window with the program's web settings (host/bench/bare_window.cpp): the platform's share.
const BARE_WINDOW = process.env.INKWARDEN_BARE_WINDOW ?? "";
const KEYS = 240;
const KEY_GAP_MS = 125;
const TYPING_WORDS = (process.env.INKWARDEN_BENCH_WORDS ?? "1000,20000,100000").split(",").map(Number);
const OPENING = [
  { label: "5,000 words", words: 5_000, html: () => chapterHtml(5_000) },
  { label: "100,000 words", words: 100_000, html: () => chapterHtml(100_000) },
  { label: "100,000 words, 100 block quotes left open", words: 100_000, html: () => unclosedQuotesHtml(100_000, 100) },
];
const NOVELS = 1000;
const BIG_NOVEL_CHAPTERS = 300;

interface Build {
  name: string;
  binary: string;
}
const builds: Build[] = [{ name: "this build", binary: inkwardenBinary() }];
if (process.env.INKWARDEN_BENCH_BASELINE) builds.push({ name: "baseline", binary: process.env.INKWARDEN_BENCH_BASELINE });

let windowManager: GroupProcess | undefined;
let baseEnv: NodeJS.ProcessEnv;
const homes: string[] = [];

// --- Figures.

const sorted = (values: number[]) => values.filter(Number.isFinite).sort((a, b) => a - b);
const quantile = (values: number[], p: number) => {
  const list = sorted(values);
  return list[Math.min(list.length - 1, Math.floor(p * list.length))] ?? NaN;
};
const ms = (value: number) => (Number.isFinite(value) ? `${value.toFixed(0)} ms` : "n/a");
const spread = (values: number[]) => {
  const list = sorted(values);
  return list.length === 0 ? "n/a" : `median ${ms(quantile(list, 0.5))} (${ms(list[0] ?? NaN)}–${ms(list.at(-1) ?? NaN)}, ${list.length} runs)`;
};
const loadAverage = async () => (await readFile("/proc/loadavg", "utf8")).split(" ").slice(0, 3).join(" ");
const print = (line: string) => console.log(`  window ${line}`);
const progress = (what: string) => process.stderr.write(`window bench: ${what}\n`);

// --- Processes and memory.

async function children(): Promise<Map<number, number[]>> {
  const byParent = new Map<number, number[]>();
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await readFile(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      byParent.set(parent, [...(byParent.get(parent) ?? []), Number(entry)]);
    } catch {
      // gone meanwhile
    }
  }
  return byParent;
}

/** PSS in MiB of the process and everything it started (the web and network processes). */
async function pssOfTree(root: number): Promise<number> {
  const byParent = await children();
  const tree = [root];
  for (let i = 0; i < tree.length; i++) tree.push(...(byParent.get(tree[i] as number) ?? []));
  let kib = 0;
  for (const pid of tree) {
    try {
      const rollup = await readFile(`/proc/${pid}/smaps_rollup`, "utf8");
      kib += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {
      // gone meanwhile
    }
  }
  return kib / 1024;
}

/** The program started on this home (WebDriver starts it for us). */
async function programOn(home: string): Promise<number> {
  for (const entry of await readdir("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const [name, environment] = await Promise.all([readFile(`/proc/${entry}/comm`, "utf8"), readFile(`/proc/${entry}/environ`, "utf8")]);
      if (name.trim() === "inkwarden" && environment.split("\0").includes(`HOME=${home}`)) return Number(entry);
    } catch {
      // not ours
    }
  }
  throw new Error(`no program running on ${home}`);
}

/** When the process started, as a wall-clock time in milliseconds (10 ms resolution). */
async function startedAt(pid: number): Promise<number> {
  const stat = await readFile(`/proc/${pid}/stat`, "utf8");
  const ticks = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[19]);
  const uptime = Number((await readFile("/proc/uptime", "utf8")).split(" ")[0]);
  const bootedAt = Date.now() - uptime * 1000;
  return bootedAt + (ticks / 100) * 1000;
}

/** CPU time in ms used so far by each process of the tree, by name, and by the web process's main thread. */
async function cpuOfTree(root: number): Promise<Record<string, number>> {
  const byParent = await children();
  const tree = [root];
  for (let i = 0; i < tree.length; i++) tree.push(...(byParent.get(tree[i] as number) ?? []));
  const used: Record<string, number> = {};
  for (const pid of tree) {
    try {
      const name = (await readFile(`/proc/${pid}/comm`, "utf8")).trim();
      let total = 0;
      for (const task of await readdir(`/proc/${pid}/task`)) {
        const ns = Number((await readFile(`/proc/${pid}/task/${task}/schedstat`, "utf8")).split(" ")[0]);
        total += ns / 1e6;
        if (task === String(pid) && name.startsWith("WebKitWebProces")) used["web process main thread"] = ns / 1e6;
      }
      used[name] = (used[name] ?? 0) + total;
    } catch {
      // gone meanwhile
    }
  }
  return used;
}

/**
 * With INKWARDEN_BENCH_PERF set to a folder, `perf record` samples the web process while it types
 * (perf.data files named after the build and the chapter), for `perf report`.
 */
async function profileWebProcess(root: number, name: string): Promise<{ stop(): Promise<void> } | null> {
  const folder = process.env.INKWARDEN_BENCH_PERF;
  if (!folder) return null;
  const byParent = await children();
  const web = (byParent.get(root) ?? []).find((pid) => readFile(`/proc/${pid}/comm`, "utf8").then((comm) => comm.startsWith("WebKitWebProces")));
  const pids = await Promise.all((byParent.get(root) ?? []).map(async (pid) => ((await readFile(`/proc/${pid}/comm`, "utf8")).startsWith("WebKitWebProces") ? pid : null)));
  void web;
  const target = pids.find((pid) => pid !== null);
  if (target === undefined || target === null) return null;
  await mkdir(folder, { recursive: true });
  const perf = spawn("perf", ["record", "-g", "-F", "499", "-p", String(target), "-o", join(folder, `${name}.perf.data`)], { stdio: "ignore" });
  return {
    stop: () =>
      new Promise<void>((resolve) => {
        perf.once("exit", () => resolve());
        perf.kill("SIGINT");
      }),
  };
}

// --- Homes.

async function newHome(): Promise<{ home: string; env: NodeJS.ProcessEnv }> {
  const { home, env } = await makeTemporaryHome();
  homes.push(home);
  return { home, env: { ...baseEnv, ...env } };
}

const databaseIn = (home: string) => join(home, ".config", "com.brelvik.inkwarden", "inkwarden.db");

/** A home whose database was filled by `fill` through serve mode. */
async function seededHome(fill: () => Promise<void>): Promise<{ home: string; env: NodeJS.ProcessEnv }> {
  // A home of our own, which stopping serve mode leaves in place.
  const source = await newHome();
  const serve = await startServe({ home: source.home });
  try {
    useBridgeTransport({ baseUrl: serve.baseUrl, headers: serve.bridgeHeaders });
    resetDbForTests();
    await fill();
  } finally {
    useBridgeTransport(null);
    resetDbForTests();
    await serve.stop();
  }
  // The program is stopped, so the file is whole; a write-ahead log left beside it goes along.
  const target = await newHome();
  await mkdir(join(target.home, ".config", "com.brelvik.inkwarden"), { recursive: true });
  for (const suffix of ["", "-wal"]) {
    await copyFile(databaseIn(source.home) + suffix, databaseIn(target.home) + suffix).catch((error: unknown) => {
      if (suffix === "" || (error as NodeJS.ErrnoException).code !== "ENOENT") throw error;
    });
  }
  return target;
}

async function database() {
  const db = await getDb();
  if (db === null) throw new Error("no database through the bridge");
  return db;
}

interface WorkHome {
  home: string;
  env: NodeJS.ProcessEnv;
  novelId: number;
  bigNovelId: number;
  chapters: Map<string, number>;
}

/** One novel with the chapters typed and opened in, 1,000 small novels and one of 300 chapters. */
async function workHome(): Promise<WorkHome> {
  const chapters = new Map<string, number>();
  let novelId = 0;
  let bigNovelId = 0;
  const seeded = await seededHome(async () => {
    const db = await database();
    novelId = (await db.execute("INSERT INTO novels (title, categories, tags) VALUES ('Banco de pruebas', '[]', '[]')")).lastInsertId;
    const add = async (title: string, html: string, words: number) => {
      const { lastInsertId } = await db.execute(
        "INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata) VALUES ($1, $2, $3, '[]', $4, $5, '{}')",
        [novelId, title, html, chapters.size + 1, words],
      );
      chapters.set(title, lastInsertId);
    };
    for (const words of TYPING_WORDS) await add(`Escritura ${words}`, chapterHtml(words), words);
    for (const [index, opening] of OPENING.entries()) await add(`Apertura ${index + 1}`, opening.html(), opening.words);
    await db.execute(
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1)
       INSERT INTO novels (title, description, categories, tags) SELECT 'Novela ' || i, 'Una historia', '["Fantasía"]', '[]' FROM n`,
      [NOVELS],
    );
    bigNovelId = (await db.execute("INSERT INTO novels (title, categories, tags) VALUES ('Saga Larga', '[]', '[]')")).lastInsertId;
    await db.execute(
      `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
       INSERT INTO chapters (novel_id, title, content, characters, order_index, word_count, metadata)
       SELECT $1, 'Capítulo ' || i, $3, '[]', i, 1500, '{}' FROM n`,
      [bigNovelId, BIG_NOVEL_CHAPTERS, chapterHtml(1500)],
    );
  });
  return { ...seeded, novelId, bigNovelId, chapters };
}

// --- Start-up, watched from the X display.

interface StartFigures {
  mapped: number;
  firstPaint: number;
  themed: number;
  complete: number;
  pss: number;
}

/** Launches the program and watches its window; times from the launch. */
async function watchedStart(binary: string, env: NodeJS.ProcessEnv): Promise<StartFigures> {
  const probe = spawn(PROBE, ["Inkwarden", String(WATCH_MS)], { env, stdio: ["ignore", "pipe", "inherit"] });
  const lines = createInterface({ input: probe.stdout! });
  const next = () => new Promise<string>((resolve, reject) => {
    lines.once("line", resolve);
    probe.once("exit", () => reject(new Error("paint probe ended early")));
    probe.once("error", reject);
  });
  if ((await next()) !== "ready") throw new Error("paint probe did not start");
  const launchedMonotonic = Number(process.hrtime.bigint()) / 1e6;
  const program = await spawnGroup(binary, [], { env, stdio: "ignore" });
  try {
    const seen = JSON.parse(await next()) as Record<string, number | null>;
    const since = (value: number | null | undefined) => (typeof value === "number" ? value - launchedMonotonic : NaN);
    return {
      mapped: since(seen.mapped),
      firstPaint: since(seen.firstPaint),
      themed: since(seen.themed),
      complete: since(seen.complete),
      pss: await pssOfTree(program.child.pid!),
    };
  } finally {
    await program.stop();
    probe.kill();
  }
}

async function startUp(label: string, homeFor: (build: Build) => Promise<{ env: NodeJS.ProcessEnv }>): Promise<void> {
  if (PROBE === "") {
    print("start-up: no paint probe (INKWARDEN_PAINT_PROBE), skipped");
    return;
  }
  const figures = new Map<string, StartFigures[]>(builds.map((build) => [build.name, []]));
  const envs = new Map<string, NodeJS.ProcessEnv>();
  for (const build of builds) envs.set(build.name, (await homeFor(build)).env);
  for (let round = 0; round <= RUNS; round++) {
    for (const build of round % 2 === 0 ? builds : [...builds].reverse()) {
      const seen = await watchedStart(build.binary, envs.get(build.name)!).catch((error: unknown) => {
        print(`start-up run failed: ${String(error)}`);
        return null;
      });
      if (round > 0 && seen !== null) figures.get(build.name)!.push(seen); // round 0 warms the caches
    }
  }
  for (const build of builds) {
    const list = figures.get(build.name)!;
    const pick = (key: keyof StartFigures) => list.map((entry) => entry[key]);
    print(`start-up, ${label} [${build.name}]: launch to window mapped ${spread(pick("mapped"))}`);
    print(`start-up, ${label} [${build.name}]: launch to first frame that is not one flat colour ${spread(pick("firstPaint"))}`);
    print(`start-up, ${label} [${build.name}]: launch to window in the final background colour ${spread(pick("themed"))}`);
    print(`start-up, ${label} [${build.name}]: launch to window as drawn at the end (frame, navigation) ${spread(pick("complete"))}`);
    print(`start-up, ${label} [${build.name}]: PSS of all processes ${WATCH_MS / 1000} s after mapping median ${quantile(pick("pss"), 0.5).toFixed(0)} MiB`);
  }
  print(`start-up, ${label}: load average ${await loadAverage()}`);
}

/** PSS of the bare window's processes, as long after its launch as the program's start-up figure. */
async function bareWindow(): Promise<void> {
  if (BARE_WINDOW === "") {
    print("bare WebKitGTK window: not built (INKWARDEN_BARE_WINDOW), skipped");
    return;
  }
  const figures: number[] = [];
  for (let run = 0; run < RUNS; run++) {
    const { env } = await newHome();
    const program = await spawnGroup(BARE_WINDOW, [], { env, stdio: "ignore" });
    try {
      await new Promise((resolve) => setTimeout(resolve, WATCH_MS));
      figures.push(await pssOfTree(program.child.pid!));
    } finally {
      await program.stop();
    }
  }
  print(`bare WebKitGTK window (the program's web settings and spelling, a one-line page): PSS of all processes ${WATCH_MS / 1000} s after launch median ${quantile(figures, 0.5).toFixed(0)} MiB`);
}

// --- Through WebDriver.

let driver: Driver;

async function session(build: Build, home: WorkHome): Promise<{ session: Session; pid: number }> {
  const opened = await driver.newSession({ browserName: "Inkwarden", "webkitgtk:browserOptions": { binary: build.binary, args: [] } });
  await opened.setScriptTimeout(300_000);
  await opened.executeAsync(`const done = arguments[0];
    const check = () => document.readyState === "complete" && document.querySelector("nav a") ? done(true) : setTimeout(check, 20);
    check();`);
  return { session: opened, pid: await programOn(home.home) };
}

/** Navigation timing of the start page and the frame's own marks, from the launch. */
async function startPage(opened: Session, pid: number): Promise<Record<string, number>> {
  const page = await opened.execute<{ origin: number; marks: Record<string, number> }>(
    `const nav = performance.getEntriesByType("navigation")[0];
     const marks = { responseEnd: nav.responseEnd, domContentLoaded: nav.domContentLoadedEventEnd, load: nav.loadEventEnd };
     for (const mark of performance.getEntriesByType("mark")) marks[mark.name] = mark.startTime;
     return { origin: performance.timeOrigin, marks };`,
  );
  const launch = await startedAt(pid);
  return Object.fromEntries([["navigation start", page.origin - launch], ...Object.entries(page.marks).map(([name, at]) => [name, page.origin + at - launch])]);
}

// In-document navigation, as the side navigation and the back button move: the frame's router follows the
// history entry.
const GO = `const go = (path) => { history.pushState(null, "", path); dispatchEvent(new PopStateEvent("popstate")); };`;

/** In-document navigation until `count` elements match. */
async function navigationToRows(opened: Session, path: string, selector: string, count: number): Promise<number> {
  return opened.executeAsync<number>(
    `const [path, selector, count, done] = arguments;
     ${GO}
     const start = performance.now();
     go(path);
     const check = () => document.querySelectorAll(selector).length >= count ? done(performance.now() - start) : requestAnimationFrame(check);
     requestAnimationFrame(check);`,
    [path, selector, count],
  );
}

// A writer clicks a chapter after the list has been on screen a moment; the editor's code loads meanwhile.
const READING_MS = 500;

/**
 * From the click on the chapter's card until its text is shown and a frame has been drawn. The click comes
 * `readingMs` after the chapter list is drawn.
 */
async function openChapter(opened: Session, home: WorkHome, title: string, readingMs = READING_MS): Promise<number> {
  await opened.executeAsync(
    `const [path, readingMs, done] = arguments;
     ${GO}
     go(path);
     const check = () => document.querySelector('[data-testid="chapter-card"]') ? setTimeout(() => done(true), readingMs) : setTimeout(check, 20);
     check();`,
    [`/novelas/editor?id=${home.novelId}`, readingMs],
  );
  return opened.executeAsync<number>(
    `const [title, done] = arguments;
     const card = [...document.querySelectorAll('[data-testid="chapter-card"]')].find((element) => element.getAttribute("aria-label") === title);
     if (!card) throw new Error("no card " + title);
     const start = performance.now();
     card.click();
     const check = () => {
       const surface = document.querySelector(".ProseMirror");
       if (surface && surface.childElementCount > 0 && surface.editor) requestAnimationFrame(() => done(performance.now() - start));
       else requestAnimationFrame(check);
     };
     requestAnimationFrame(check);`,
    [title],
  );
}

interface Typing {
  arrival: number[];
  inPage: number[];
  gaps: number[];
}

/** 240 keys at 8 per second at the end of the open chapter: key to the frame that shows it, and long tasks. */
async function typeAtEnd(opened: Session, env: NodeJS.ProcessEnv): Promise<Typing> {
  await opened.execute(
    `const surface = document.querySelector(".ProseMirror");
     surface.editor.commands.focus("end");
     const samples = { arrival: [], inPage: [], gaps: [] };
     window.__typing = samples;
     let last = performance.now();
     const beat = () => {
       const now = performance.now();
       if (now - last > 50) samples.gaps.push(now - last);
       last = now;
       if (!samples.done) setTimeout(beat, 0);
     };
     beat();
     surface.addEventListener("keydown", (event) => {
       const stamp = event.timeStamp;
       const at = performance.now();
       const watcher = new MutationObserver(() => {
         watcher.disconnect();
         requestAnimationFrame((frame) => {
           samples.arrival.push(frame - stamp);
           samples.inPage.push(frame - at);
         });
       });
       watcher.observe(surface, { childList: true, subtree: true, characterData: true });
     }, { capture: true });`,
  );
  const text = Array.from({ length: KEYS }, (_, i) => "y el mar respondia con su canto antiguo "[i % 40]).join("");
  await run("xdotool", ["type", "--delay", String(KEY_GAP_MS), text], { env });
  return opened.executeAsync<Typing>(
    `const [keys, done] = arguments;
     const deadline = performance.now() + 60000;
     const check = () => {
       const samples = window.__typing;
       if (samples.arrival.length >= keys || performance.now() > deadline) { samples.done = true; done(samples); }
       else setTimeout(check, 50);
     };
     check();`,
    [KEYS],
  );
}

beforeAll(async () => {
  const { env } = await makeTemporaryHome();
  baseEnv = { ...process.env, INKWARDEN_AUTOMATION: "1" };
  windowManager = await startWindowManager({ ...baseEnv, ...env });
}, 300_000);

afterAll(async () => {
  await driver?.stop();
  await windowManager?.stop();
  await Promise.all(homes.map((home) => rm(home, { recursive: true, force: true })));
});

it("measures the real window", async () => {
  print(`load average at the start ${await loadAverage()}; builds: ${builds.map((build) => `${build.name} ${build.binary}`).join(", ")}`);
  await startUp("empty home", () => newHome());
  await bareWindow();
  const library = process.env.INKWARDEN_BENCH_LIBRARY;
  if (library) {
    const rows = JSON.parse(await readFile(library, "utf8")) as BackupRows;
    const seeded = await seededHome(async () => loadBackupRows(await database(), rows));
    await startUp("L library", async () => seeded);
  }

  progress("seeding the work library");
  const home = await workHome();
  // The programs WebDriver starts take the driver's environment: the seeded home.
  driver = await startDriver(home.env);
  const figures = new Map<string, Record<string, number[]>>(builds.map((build) => [build.name, {}]));
  const add = (build: Build, key: string, ...values: number[]) => {
    const table = figures.get(build.name)!;
    (table[key] ??= []).push(...values);
  };
  for (let round = 0; round < TYPING_WORDS.length; round++) {
    const words = TYPING_WORDS[round] as number;
    for (const build of round % 2 === 0 ? builds : [...builds].reverse()) {
      progress(`${build.name}: ${words} words`);
      const { session: opened, pid } = await session(build, home);
      try {
        for (const [name, at] of Object.entries(await startPage(opened, pid))) add(build, `launch to ${name}`, at);
        add(build, "PSS after start (MiB)", await pssOfTree(pid));
        add(build, `library of ${NOVELS + 1} novels, first rows`, await navigationToRows(opened, "/novelas", '[data-testid="novel-card"]', 4));
        add(build, `chapter list of ${BIG_NOVEL_CHAPTERS}, first rows`, await navigationToRows(opened, `/novelas/editor?id=${home.bigNovelId}`, '[data-testid="chapter-card"]', 3));
        for (const [index, opening] of OPENING.entries()) {
          add(build, `open chapter of ${opening.label}`, await openChapter(opened, home, `Apertura ${index + 1}`));
        }
        await openChapter(opened, home, `Escritura ${words}`);
        const cpuBefore = await cpuOfTree(pid);
        const profile = await profileWebProcess(pid, `${build.name}-${words}`);
        const typing = await typeAtEnd(opened, { ...baseEnv, DISPLAY: process.env.DISPLAY });
        await profile?.stop();
        const cpuAfter = await cpuOfTree(pid);
        for (const [name, after] of Object.entries(cpuAfter)) add(build, `${words} words: CPU per key, ${name} (ms)`, (after - (cpuBefore[name] ?? 0)) / KEYS);
        add(build, `${words} words: key arrival to frame`, ...typing.arrival);
        add(build, `${words} words: keydown to frame`, ...typing.inPage);
        add(build, `${words} words: main thread busy over 50 ms while typing (count)`, typing.gaps.length);
        add(build, `${words} words: longest main-thread gap`, typing.gaps.length === 0 ? 0 : Math.max(...typing.gaps));
        if (words === 100_000) add(build, "PSS with the 100,000-word chapter open (MiB)", await pssOfTree(pid));
        // The worst case last, in a newly loaded page: the click comes the moment the list is drawn.
        await opened.navigate(new URL(`/novelas/editor?id=${home.novelId}`, await opened.currentUrl()).href);
        add(build, `open chapter of ${OPENING[0]!.label}, clicked the moment the list is drawn (newly loaded page)`, await openChapter(opened, home, "Apertura 1", 0));
      } finally {
        await opened.end().catch(() => {});
      }
    }
  }
  for (const build of builds) {
    for (const [key, values] of Object.entries(figures.get(build.name)!)) {
      const list = sorted(values);
      const line = key.includes("(ms)")
        ? list.map((value) => value.toFixed(1)).join(", ")
        : key.includes("MiB") || key.includes("count")
          ? list.map((value) => value.toFixed(0)).join(", ")
          : key.includes("to frame")
            ? `p50 ${ms(quantile(list, 0.5))}, p95 ${ms(quantile(list, 0.95))}, max ${ms(list.at(-1) ?? NaN)} (${list.length} keys)`
            : spread(list);
      print(`[${build.name}] ${key}: ${line}`);
    }
  }
  print(`load average at the end ${await loadAverage()}`);
}, 3_600_000);
