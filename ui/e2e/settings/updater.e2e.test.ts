// The signed update end to end: a copy of the program finds a newer release on a local feed, installs the
// artefact signed with Debian's minisign, and restarts into it. Also the release page handed to the browser.
import { execFileSync } from "node:child_process";
import { chmod, copyFile, mkdir, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { useBridgeTransport } from "@/host/bridge";
import { openUrl } from "@/host/services";
import { openBrowserFor, type BrowserSession } from "../support/browser";
import { inkwardenBinary, startServe, type ServeInstance } from "../support/serve";

const NEW_PROGRAM = `#!/bin/sh
if [ "$1" = "--version" ]; then echo 1.0.4; exit 0; fi
echo "$@" > "$HOME/started-again-with"
`;

let folder: string;
let program: string;
let feed: Server;
let serve: ServeInstance;
let browser: BrowserSession;

async function listen(server: Server): Promise<number> {
  await new Promise<void>((done) => server.listen(0, "127.0.0.1", done));
  const address = server.address();
  if (address === null || typeof address === "string") throw new Error("no port");
  return address.port;
}

beforeAll(async () => {
  folder = await mkdtemp(join(tmpdir(), "inkwarden-update-"));
  program = join(folder, "bin", "inkwarden");
  await mkdir(join(folder, "bin"));
  await mkdir(join(folder, "fake"));
  await copyFile(inkwardenBinary(), program);
  await chmod(program, 0o755);

  const key = (name: string) => join(folder, name);
  execFileSync("minisign", ["-G", "-W", "-f", "-p", key("key.pub"), "-s", key("key.sec")], { stdio: "ignore" });
  await writeFile(key("artefact"), NEW_PROGRAM);
  execFileSync("minisign", ["-S", "-s", key("key.sec"), "-m", key("artefact"), "-t", "inkwarden 1.0.4"], { stdio: "ignore" });
  const signature = (await readFile(key("artefact.minisig"))).toString("base64");
  const publicKey = (await readFile(key("key.pub"))).toString("base64");

  // The system's browser, as far as this test is concerned: it writes down what it was asked to open.
  await writeFile(join(folder, "fake", "xdg-open"), `#!/bin/sh\necho "$1" >> "${join(folder, "opened")}"\n`, { mode: 0o755 });

  feed = createServer((request, response) => {
    if (request.url === "/latest.json") {
      const platform = `linux-${execFileSync("uname", ["-m"]).toString().trim()}`;
      const url = `http://127.0.0.1:${port}/inkwarden`;
      response.end(JSON.stringify({ version: "1.0.4", notes: "Mapas más rápidos", pub_date: "2026-12-01T00:00:00Z", platforms: { [platform]: { url, signature } } }));
    } else if (request.url === "/inkwarden") {
      response.end(NEW_PROGRAM);
    } else {
      response.statusCode = 404;
      response.end();
    }
  });
  const port = await listen(feed);

  const saved = process.env.INKWARDEN_BIN;
  process.env.INKWARDEN_BIN = program;
  try {
    serve = await startServe({
      env: {
        INKWARDEN_ENDPOINT_UPDATE_FEED: `http://127.0.0.1:${port}/latest.json`,
        INKWARDEN_UPDATE_PUBLIC_KEY: publicKey,
        PATH: `${join(folder, "fake")}:${process.env.PATH ?? ""}`,
      },
    });
  } finally {
    if (saved === undefined) delete process.env.INKWARDEN_BIN;
    else process.env.INKWARDEN_BIN = saved;
  }
  browser = await openBrowserFor(serve);
  useBridgeTransport({ baseUrl: serve.baseUrl, headers: serve.bridgeHeaders });
});

afterAll(async () => {
  useBridgeTransport(null);
  await browser?.close();
  await serve?.stop();
  await new Promise((done) => feed?.close(done));
  await rm(folder, { recursive: true, force: true });
});

describe("the system's browser", () => {
  it("opens https addresses only", async () => {
    await openUrl("https://example.org/releases/latest");
    await expect(openUrl("http://example.org/")).rejects.toThrow("only https");
    await expect(openUrl("file:///etc/passwd")).rejects.toThrow("only https");
    await expect.poll(() => readFile(join(folder, "opened"), "utf8").catch(() => "")).toBe("https://example.org/releases/latest\n");
  });
});

describe("update card", () => {
  it("installs the signed release and restarts into it", async () => {
    const page = browser.page;
    await page.goto(serve.url);
    await page.goto(`${serve.baseUrl}/settings?tab=system`);
    await page.getByRole("button", { name: "Buscar Actualizaciones" }).click();
    await page.getByText("Nueva versión disponible: 1.0.4").waitFor();
    await page.getByText("Mapas más rápidos").waitFor();
    await page.getByRole("button", { name: "Instalar y Reiniciar" }).click();
    // The program file now holds the new program, and the restart ran it with the same arguments.
    await expect.poll(() => readFile(join(serve.home, "started-again-with"), "utf8").catch(() => "")).toBe("serve\n");
    expect(execFileSync(program, ["--version"]).toString()).toBe("1.0.4\n");
  });
});
