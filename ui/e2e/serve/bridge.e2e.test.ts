// Serve mode in a real browser: the printed address lets the page through the bridge, nothing else does.
import { existsSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { createServer, request, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import type { Page } from "playwright-core";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { openBrowser, type BrowserSession } from "../support/browser";
import { startServe, type ServeInstance } from "../support/serve";

interface CallResult {
  status: number;
  body: string;
}

interface PageCall {
  op: string;
  args: Record<string, unknown>;
  bytes?: number[];
}

let server: ServeInstance;
let browser: BrowserSession;

beforeAll(async () => {
  server = await startServe();
  browser = await openBrowser();
  await browser.page.goto(server.url);
});

afterAll(async () => {
  await browser?.close();
  await server?.stop();
});

/** A bridge call made by the page itself, with whatever cookies its browser holds. */
function callFromPage(page: Page, call: PageCall): Promise<CallResult> {
  return page.evaluate(async ({ op, args, bytes }) => {
    const headers: Record<string, string> =
      bytes === undefined
        ? { "Content-Type": "application/json" }
        : { "Content-Type": "application/octet-stream", "Inkwarden-Args": encodeURIComponent(JSON.stringify(args)) };
    const response = await fetch(`/ipc/${op}`, {
      method: "POST",
      headers,
      body: bytes === undefined ? JSON.stringify(args) : new Uint8Array(bytes),
    });
    return { status: response.status, body: await response.text() };
  }, call);
}

function errorOf(result: CallResult): string {
  return (JSON.parse(result.body) as { error: string }).error;
}

/** A bridge call from Node, with the given headers only. */
async function callFromNode(op: string, args: Record<string, unknown>, headers: Record<string, string>): Promise<CallResult> {
  const response = await fetch(`${server.baseUrl}/ipc/${op}`, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...headers },
    body: JSON.stringify(args),
  });
  return { status: response.status, body: await response.text() };
}

describe("the printed address", () => {
  it("lands on the start page without the token, which shows the host's version", async () => {
    const { page } = browser;
    expect(page.url()).toBe(`${server.baseUrl}/`);
    await page.getByText(/(?<![\d.])1\.0\.3(?![\d.])/).first().waitFor();
    expect(await page.title()).toBe("Inkwarden");
    expect(await page.evaluate(() => document.documentElement.lang)).toBe("es");
  });

  it("leaves the secret in an HttpOnly, SameSite=Strict cookie the page cannot read", async () => {
    const cookies = await browser.context.cookies(server.baseUrl);
    const secret = cookies.find((c) => c.name === "inkwarden_token");
    expect(secret).toMatchObject({ value: server.token, httpOnly: true, sameSite: "Strict", path: "/" });
    const visible = await browser.page.evaluate(() => document.cookie);
    expect(visible).toContain("inkwarden_bridge=1");
    expect(visible).not.toContain(server.token);
  });
});

describe("files from the page", () => {
  const documents = () => join(server.home, "Documents");

  it("writes under Documents, and the file is there", async () => {
    const { page } = browser;
    const bytes = [0, 1, 2, 127, 128, 254, 255];
    const folder = { path: "Inkwarden/retratos", baseDir: "document", recursive: true };
    expect(await callFromPage(page, { op: "files/mkdir", args: folder })).toEqual({ status: 200, body: "null" });
    const file = { path: "Inkwarden/retratos/señora 1.bin", baseDir: "document" };
    expect(await callFromPage(page, { op: "files/writeFile", args: file, bytes })).toEqual({ status: 200, body: "null" });
    expect(await callFromPage(page, { op: "files/exists", args: file })).toEqual({ status: 200, body: "true" });
    const onDisk = await readFile(join(documents(), "Inkwarden/retratos/señora 1.bin"));
    expect([...onDisk]).toEqual(bytes);
  });

  it.each([
    { name: "absolute path in the configuration folder", path: (home: string) => join(home, ".config/com.brelvik.inkwarden/intruso.db"), baseDir: undefined },
    { name: "escape from Documents with ..", path: () => "../.config/com.brelvik.inkwarden/intruso.db", baseDir: "document" },
  ])("refuses a write outside Documents: $name", async ({ path, baseDir }) => {
    const args = { path: path(server.home), ...(baseDir === undefined ? {} : { baseDir }) };
    const result = await callFromPage(browser.page, { op: "files/writeFile", args, bytes: [1, 2, 3] });
    expect(result.status).toBe(403);
    expect(errorOf(result)).toMatch(/^forbidden path:/);
    expect(existsSync(join(server.home, ".config/com.brelvik.inkwarden/intruso.db"))).toBe(false);
  });
});

describe("callers without the secret", () => {
  it.each<{ name: string; headers: Record<string, string> }>([
    { name: "no cookie", headers: {} },
    { name: "a wrong secret", headers: { Cookie: "inkwarden_token=not-the-secret" } },
    { name: "a wrong secret in the window's header", headers: { "Inkwarden-Token": "not-the-secret" } },
  ])("are refused from Node with $name, and nothing is done", async ({ headers }) => {
    const args = { path: "Inkwarden/sin-permiso", baseDir: "document", recursive: true };
    const result = await callFromNode("files/mkdir", args, headers);
    expect(result.status).toBe(401);
    expect(errorOf(result)).toBe("not authorised");
    expect(existsSync(join(server.home, "Documents/Inkwarden/sin-permiso"))).toBe(false);
  });

  it("are refused in a browser that did not open the printed address", async () => {
    const stranger = await openBrowser();
    try {
      await stranger.page.goto(`${server.baseUrl}/?token=not-the-secret`);
      expect((await stranger.context.cookies(server.baseUrl)).map((c) => c.name)).toEqual([]);
      await stranger.page.goto(`${server.baseUrl}/`);
      const result = await callFromPage(stranger.page, { op: "app/version", args: {} });
      expect(result.status).toBe(401);
      // Without the bridge cookie the page knows it has no host and never shows the host's version.
      await stranger.page.getByTestId("page-content").waitFor({ state: "attached" });
      expect(await stranger.page.getByText(/(?<![\d.])1\.0\.3(?![\d.])/).count()).toBe(0);
    } finally {
      await stranger.close();
    }
  });
});

describe("foreign hosts and origins", () => {
  it.each([
    { name: "a foreign site", origin: "http://evil.example" },
    { name: "another port on the same machine", origin: "http://127.0.0.1:1" },
    { name: "a look-alike name", origin: "http://localhost.evil.example" },
  ])("refuse an Origin of $name even with the secret", async ({ origin }) => {
    const result = await callFromNode("app/version", {}, { ...server.bridgeHeaders, Origin: origin });
    expect(result).toEqual({ status: 403, body: JSON.stringify({ error: "forbidden host" }) });
  });

  it("accept the server's own Origin with the secret", async () => {
    const result = await callFromNode("app/version", {}, { ...server.bridgeHeaders, Origin: server.baseUrl });
    expect(result).toEqual({ status: 200, body: '"1.0.3"' });
  });

  it("refuse a foreign Host header (a rebound name) even with the secret", async () => {
    const { port } = new URL(server.baseUrl);
    const status = await new Promise<number>((resolve, reject) => {
      const req = request(
        { host: "127.0.0.1", port, method: "POST", path: "/ipc/app/version", headers: { ...server.bridgeHeaders, Host: `evil.example:${port}`, "Content-Type": "application/json" } },
        (res) => {
          res.resume();
          resolve(res.statusCode ?? 0);
        },
      );
      req.on("error", reject);
      req.end("{}");
    });
    expect(status).toBe(403);
  });

  it("refuse a page of another local site that the writer's browser visits", async () => {
    // Another port of 127.0.0.1 is the same site, so the SameSite cookie does travel: only the Origin check stops it.
    const attack = (target: string) => `<script>
      fetch(${JSON.stringify(`${target}/ipc/files/mkdir`)}, {
        method: "POST", mode: "no-cors", credentials: "include",
        headers: { "Content-Type": "text/plain" },
        body: JSON.stringify({ path: "Inkwarden/desde-otro-sitio", baseDir: "document", recursive: true }),
      }).finally(() => { document.title = "sent"; });
    </script>`;
    const site: Server = createServer((_req, res) => {
      res.writeHead(200, { "Content-Type": "text/html" }).end(attack(server.baseUrl));
    });
    await new Promise<void>((resolve) => site.listen(0, "127.0.0.1", resolve));
    const page = await browser.context.newPage();
    try {
      // The browser cannot show the page the answer, but it can show the test: the host got the call and refused it.
      const answer = page.waitForResponse((r) => r.url() === `${server.baseUrl}/ipc/files/mkdir`);
      await page.goto(`http://127.0.0.1:${(site.address() as AddressInfo).port}/`);
      await page.waitForFunction(() => document.title === "sent");
      expect((await answer).status()).toBe(403);
      expect(existsSync(join(server.home, "Documents/Inkwarden/desde-otro-sitio"))).toBe(false);
    } finally {
      await page.close();
      site.closeAllConnections();
      await new Promise((resolve) => site.close(resolve));
    }
  });
});
