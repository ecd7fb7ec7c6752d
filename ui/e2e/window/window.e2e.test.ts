// The real window under a virtual display, driven through WebKitWebDriver.
import { mkdir, readFile as readFromDisk, rm, writeFile } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { inkwardenBinary, makeTemporaryHome } from "../support/serve";
import type { GroupProcess } from "./process-group";
import { summarisePng } from "./png";
import { startDriver, type Driver, type Session } from "./webdriver";
import { until, waitForPage } from "./waiting";
import { startWindowManager } from "./window-manager";

const START_URL = "inkwarden://localhost/";
const RESULTS = join(dirname(fileURLToPath(import.meta.url)), "../../../test-results/window");

interface CallResult {
  status: number;
  body: string;
}

/** How the page presents itself to the bridge. */
type Credential = { kind: "injected" } | { kind: "none" } | { kind: "given"; token: string };

let home: string;
let windowManager: GroupProcess | undefined;
let driver: Driver | undefined;
let session: Session;
let mainHandle: string;
let foreignServer: Server | undefined;
/** Paths the outside server was asked for. */
const foreignRequests: string[] = [];

const foreignAddress = (path: string) => `http://127.0.0.1:${(foreignServer!.address() as AddressInfo).port}/${path}`;

/** A bridge call made by the page in the current browsing context. */
function callFromPage(op: string, args: Record<string, unknown>, credential: Credential): Promise<CallResult> {
  return session.executeAsync<CallResult>(
    `const [url, args, credential, done] = arguments;
     const headers = { "Content-Type": "application/json" };
     if (credential.kind === "injected") headers["Inkwarden-Token"] = window.__INKWARDEN__.token;
     if (credential.kind === "given") headers["Inkwarden-Token"] = credential.token;
     fetch(url, { method: "POST", headers, body: JSON.stringify(args) })
       .then(async (response) => done({ status: response.status, body: await response.text() }))
       .catch((error) => done({ status: 0, body: String(error) }));`,
    [`${START_URL}ipc/${op}`, args, credential],
  );
}

async function callAsMain<T>(op: string, args: Record<string, unknown> = {}): Promise<T> {
  const result = await callFromPage(op, args, { kind: "injected" });
  expect(result.status, `${op}: ${result.body}`).toBe(200);
  return JSON.parse(result.body) as T;
}

function injectedSecret(): Promise<unknown> {
  return session.execute("return window.__INKWARDEN__ === undefined ? null : window.__INKWARDEN__.token;");
}

const waitForLoad = (url: string) => waitForPage(session, url);

beforeAll(async () => {
  const temporary = await makeTemporaryHome();
  home = temporary.home;
  const env = { ...process.env, ...temporary.env, INKWARDEN_AUTOMATION: "1" };
  windowManager = await startWindowManager(env);
  driver = await startDriver(env);
  session = await driver.newSession({
    browserName: "Inkwarden",
    "webkitgtk:browserOptions": { binary: inkwardenBinary(), args: [] },
  });
  await session.setScriptTimeout(30_000);
  mainHandle = await session.windowHandle();
  await waitForLoad(START_URL);

  foreignServer = createServer((request, response) => {
    foreignRequests.push(request.url ?? "");
    response.writeHead(200, { "Content-Type": "text/html" });
    response.end("<!doctype html><title>foreign</title><p>not Inkwarden</p>");
  });
  await new Promise<void>((resolve) => foreignServer!.listen(0, "127.0.0.1", resolve));
});

afterAll(async () => {
  if (driver && session) await session.end().catch(() => {});
  await driver?.stop();
  if (driver) {
    // What the driver and the program printed, kept for diagnosing a failed run.
    await mkdir(RESULTS, { recursive: true });
    await writeFile(join(RESULTS, "driver.log"), driver.log());
  }
  await windowManager?.stop();
  await new Promise((resolve) => (foreignServer ? foreignServer.close(resolve) : resolve(undefined)));
  if (home) await rm(home, { recursive: true, force: true });
});

describe("the window main", () => {
  it("opens at 800 × 600, titled Inkwarden, not full screen", async () => {
    expect(await session.execute("return [innerWidth, innerHeight];")).toEqual([800, 600]);
    expect(await callAsMain("window/innerSize")).toEqual({ width: 800, height: 600 });
    expect(await callAsMain("window/title")).toBe("Inkwarden");
    expect(await callAsMain("window/isFullscreen")).toBe(false);
  });

  it("shows the start page from the inkwarden scheme, rendered", async () => {
    expect(await session.currentUrl()).toBe(START_URL);
    expect(await session.execute("return [location.protocol, location.origin];")).toEqual([
      "inkwarden:",
      "inkwarden://localhost",
    ]);

    // The first frame may still be on its way: a flat screenshot is retried until the deadline.
    let png: Buffer = Buffer.alloc(0);
    const picture = await until(
      async () => summarisePng((png = await session.screenshot())),
      (summary) => summary.colours > 1,
      "a rendered (not single-coloured) screenshot",
    );
    await mkdir(RESULTS, { recursive: true });
    await writeFile(join(RESULTS, "main-window.png"), png);
    expect([picture.width, picture.height]).toEqual([800, 600]);
  });

  it("draws the start page styled: every stylesheet has rules, the theme's background and font apply", async () => {
    type Look = { sheets: Array<[string, number]>; background: string; font: string; interLoaded: boolean };
    // The default theme ("dark") paints #0f1115 and writes in Inter, once the settings are read.
    const look = await until(
      () =>
        session.executeAsync<Look>(
          `const done = arguments[0];
           document.fonts.ready.then(() => {
             const sheets = [...document.styleSheets].map((sheet) => [sheet.href, sheet.cssRules.length]);
             const body = getComputedStyle(document.body);
             const interLoaded = [...document.fonts].some((face) => face.family === "Inter" && face.status === "loaded");
             done({ sheets, background: body.backgroundColor, font: body.fontFamily, interLoaded });
           });`,
        ),
      (seen) => seen.background === "rgb(15, 17, 21)",
      "the theme's background",
    );
    expect(look.sheets.length).toBeGreaterThan(0);
    for (const [href, rules] of look.sheets) expect(rules, `${href} rules`).toBeGreaterThan(0);
    expect(look.font).toMatch(/^Inter\b/);
    expect(look.interLoaded).toBe(true);
  });

  it("answers every kind of asset the page loaded with its bare media type and the body", async () => {
    const answers = await session.executeAsync<Array<{ url: string; status: number; type: string | null; size: number }>>(
      `const done = arguments[0];
       // The page, its scripts and stylesheets, and the fonts its stylesheets name.
       const urls = [location.href, ...[...document.querySelectorAll("script[src], link[href]")].map((element) => element.src || element.href)];
       for (const sheet of document.styleSheets)
         for (const rule of sheet.cssRules)
           if (rule instanceof CSSFontFaceRule)
             for (const part of rule.style.getPropertyValue("src").split("url(").slice(1))
               urls.push(new URL(part.slice(0, part.indexOf(")")).replaceAll('"', ""), sheet.href).href);
       Promise.all([...new Set(urls)].map(async (url) => {
         const response = await fetch(url);
         return { url, status: response.status, type: response.headers.get("content-type"), size: (await response.arrayBuffer()).byteLength };
       })).then(done);`,
    );
    const expected: Record<string, string> = { css: "text/css", js: "text/javascript", woff2: "font/woff2", "/": "text/html" };
    const seen = new Set<string>();
    for (const answer of answers) {
      const kind = answer.url.endsWith("/") ? "/" : (answer.url.split(".").pop() ?? "");
      seen.add(kind);
      expect(answer.status, answer.url).toBe(200);
      expect(answer.type?.split(";")[0], answer.url).toBe(expected[kind]);
      expect(answer.size, answer.url).toBeGreaterThan(0);
    }
    expect([...seen].sort()).toEqual(["/", "css", "js", "woff2"]);
  });

  it("switches full screen through the bridge and back", async () => {
    await callAsMain("window/setFullscreen", { on: true });
    await until(() => callAsMain<boolean>("window/isFullscreen"), (on) => on, "full screen");
    const screen = await session.execute<[number, number]>("return [screen.width, screen.height];");
    await until(() => session.execute<[number, number]>("return [innerWidth, innerHeight];"), (size) => size[0] === screen[0] && size[1] === screen[1], "full-screen size");

    await callAsMain("window/setFullscreen", { on: false });
    await until(() => callAsMain<boolean>("window/isFullscreen"), (on) => !on, "windowed");
    await until(() => callAsMain<{ width: number; height: number }>("window/innerSize"), (size) => size.width === 800 && size.height === 600, "windowed size");
  });

  it("maximises and restores through the bridge", async () => {
    type Size = { width: number; height: number };
    await callAsMain("window/toggleMaximize");
    await until(() => callAsMain<Size>("window/innerSize"), (size) => size.width > 800 && size.height > 600, "maximised size");
    await callAsMain("window/toggleMaximize");
    await until(() => callAsMain<Size>("window/innerSize"), (size) => size.width === 800 && size.height === 600, "restored size");
  });
});

describe("who may call the bridge", () => {
  it("answers a call that carries the injected secret", async () => {
    expect(await callAsMain("app/version")).toBe("1.0.3");
  });

  it("carries raw bytes both ways: a file written and read back through the scheme", async () => {
    // Every byte value, zeros included, and more than one read buffer's worth.
    const size = 300_000;
    const result = await session.executeAsync<{ written: number; readBack: number; same: boolean }>(
      `const [size, done] = arguments;
       const bytes = new Uint8Array(size).map((_, i) => (i * 7 + (i >> 8)) & 0xff);
       const token = window.__INKWARDEN__.token;
       const path = "Inkwarden/window-test.bin";
       (async () => {
         await fetch("/ipc/files/mkdir", {
           method: "POST",
           headers: { "Content-Type": "application/json", "Inkwarden-Token": token },
           body: JSON.stringify({ path: "Inkwarden", baseDir: "document", recursive: true }),
         });
         const write = await fetch("/ipc/files/writeFile", {
           method: "POST",
           headers: { "Content-Type": "application/octet-stream", "Inkwarden-Token": token,
                      "Inkwarden-Args": encodeURIComponent(JSON.stringify({ path, baseDir: "document" })) },
           body: bytes,
         });
         if (write.status !== 200) return done({ written: write.status, readBack: 0, same: false });
         const read = await fetch("/ipc/files/readFile", {
           method: "POST",
           headers: { "Content-Type": "application/json", "Inkwarden-Token": token },
           body: JSON.stringify({ path, baseDir: "document" }),
         });
         const back = new Uint8Array(await read.arrayBuffer());
         done({ written: write.status, readBack: read.status, same: back.length === bytes.length && back.every((b, i) => b === bytes[i]) });
       })().catch((error) => done({ written: -1, readBack: -1, same: String(error) }));`,
      [size],
    );
    expect(result).toEqual({ written: 200, readBack: 200, same: true });
    const onDisk = await readFromDisk(join(home, "Documents", "Inkwarden", "window-test.bin"));
    expect(onDisk.length).toBe(size);
    expect([onDisk[0], onDisk[1], onDisk[256], onDisk[size - 1]]).toEqual(
      [0, 1, 256, size - 1].map((i) => (i * 7 + (i >> 8)) & 0xff),
    );
  });

  it.each<[string, Credential]>([
    ["without a secret", { kind: "none" }],
    ["with a wrong secret", { kind: "given", token: "not-the-secret" }],
  ])("refuses a call from the main page %s", async (_name, credential) => {
    const result = await callFromPage("app/version", {}, credential);
    expect(result).toEqual({ status: 401, body: JSON.stringify({ error: "not authorised" }) });
  });

  it("passes a streamed answer on line by line: a backup's steps, then its result", async () => {
    await callAsMain("database/load", { name: "inkwarden.db" });
    const lines = await session.executeAsync<string[]>(
      `const [url, done] = arguments;
       const headers = { "Content-Type": "application/json", "Inkwarden-Token": window.__INKWARDEN__.token };
       fetch(url, { method: "POST", headers, body: JSON.stringify({ db: "inkwarden.db" }) })
         .then(async (response) => {
           const reader = response.body.getReader();
           const decoder = new TextDecoder();
           let text = "";
           for (;;) {
             const { value, done: end } = await reader.read();
             if (end) break;
             text += decoder.decode(value, { stream: true });
           }
           done(text.trim().split("\\n"));
         })
         .catch((error) => done([String(error)]));`,
      [`${START_URL}ipc/backup/create`],
    );
    const events = lines.map((line) => JSON.parse(line) as { event?: string; done?: { path: string } });
    expect(events.at(-1)?.done?.path).toMatch(/Downloads\/Inkwarden_Backup_\d{4}-\d{2}-\d{2}\.zip$/);
    expect(events.slice(0, -1).every((event) => event.event === "Progress")).toBe(true);
    expect(events.length).toBeGreaterThan(10);
  });

  it("gives the secret to the main frame only", async () => {
    const inFrame = await session.executeAsync<string>(
      `const done = arguments[0];
       const frame = document.createElement("iframe");
       frame.src = "/";
       frame.onload = () => { done(typeof frame.contentWindow.__INKWARDEN__); frame.remove(); };
       document.body.appendChild(frame);`,
    );
    expect(inFrame).toBe("undefined");
  });

  it("refuses a second web view even when it presents the secret", async () => {
    const secret = await injectedSecret();
    expect(typeof secret).toBe("string");
    const second = await session.newWindow();
    expect(second).not.toBe(mainHandle);
    try {
      await session.switchToWindow(second);
      await session.navigate(START_URL);
      await waitForLoad(START_URL);
      expect(await injectedSecret()).toBeNull();
      // The secret is right, but only the window "main" is in the permission tables.
      const result = await callFromPage("app/version", {}, { kind: "given", token: String(secret) });
      expect(result).toEqual({ status: 403, body: JSON.stringify({ error: "not allowed: app.version" }) });
    } finally {
      await session.switchToWindow(second);
      await session.closeWindow();
      await session.switchToWindow(mainHandle);
    }
  });

  it("answers no page of another origin, even one that presents the secret", async () => {
    const secret = String(await injectedSecret());
    const second = await session.newWindow();
    try {
      await session.switchToWindow(second);
      await session.navigate(foreignAddress("page"));
      await waitForLoad(foreignAddress("page"));
      expect(await injectedSecret()).toBeNull();
      // A synchronous request may carry any header and read any answer: the bridge gives it nothing.
      const answer = await session.execute<CallResult>(
        `const xhr = new XMLHttpRequest();
         xhr.open("POST", "${START_URL}ipc/app/version", false);
         xhr.setRequestHeader("Content-Type", "application/json");
         xhr.setRequestHeader("Inkwarden-Token", arguments[0]);
         xhr.send("{}");
         return { status: xhr.status, body: xhr.responseText };`,
        [secret],
      );
      expect(answer).toEqual({ status: 403, body: JSON.stringify({ error: "forbidden origin" }) });
    } finally {
      await session.switchToWindow(second);
      await session.closeWindow();
      await session.switchToWindow(mainHandle);
    }
  });
});

describe("the window shows only the program", () => {
  /** Refusals the program has written to its log so far. */
  const refusals = () => driver!.log().split("inkwarden: refused to leave the program").length - 1;

  it.each<[string, string]>([
    ["location.href", `location.href = arguments[0];`],
    ["a link", `const a = document.createElement("a"); a.href = arguments[0]; document.body.append(a); a.click();`],
    [
      "a form",
      `const form = document.createElement("form"); form.method = "post"; form.action = arguments[0];
       document.body.append(form); form.submit();`,
    ],
    [
      "a meta refresh",
      `const meta = document.createElement("meta"); meta.httpEquiv = "refresh"; meta.content = "0;url=" + arguments[0];
       document.head.append(meta);`,
    ],
  ])("keeps the interface when the page goes to an outside page by %s", async (name, leave) => {
    await session.execute(
      `window.__stayed = "here"; window.__refused = [];
       document.addEventListener("securitypolicyviolation", (event) => window.__refused.push(event.effectiveDirective));`,
    );
    const before = refusals();
    const target = foreignAddress(name.replaceAll(" ", "-"));
    await session.execute(leave, [target]);
    // Stopped by the program's navigation policy (its log) or by the page's own policy (a form's action).
    await until(
      async () => refusals() > before || (await session.execute<string[]>("return window.__refused;")).length > 0,
      (stopped) => stopped,
      `the refusal of ${name}`,
    );
    expect(await session.execute("return [location.href, window.__stayed];")).toEqual([START_URL, "here"]);
    expect(foreignRequests.filter((path) => path.includes(name.replaceAll(" ", "-")))).toEqual([]);
  });

  it("does not run an inline handler injected into the page", async () => {
    const result = await session.executeAsync<{ ran: boolean; refused: string[] }>(
      `const done = arguments[0];
       const refused = [];
       document.addEventListener("securitypolicyviolation", (event) => {
         refused.push(event.effectiveDirective);
         done({ ran: window.__injected === true, refused });
       });
       document.body.insertAdjacentHTML("beforeend", '<img src="missing.png" onerror="window.__injected = true">');`,
    );
    expect(result.ran).toBe(false);
    expect(result.refused).toContain("script-src-attr");
    expect(await session.execute("return window.__injected === undefined;")).toBe(true);
  });
});
