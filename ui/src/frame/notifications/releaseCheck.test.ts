// The release check against a real HTTP server on 127.0.0.1 that answers like GitHub's REST API.
import { createServer, type IncomingHttpHeaders, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { ReleaseSettings } from "../buildSettings";
import type { NewNotification } from "./notificationRules";
import { RELEASE_CHECK_SESSION_KEY, runReleaseCheck } from "./releaseCheck";

interface Seen {
  url: string;
  headers: IncomingHttpHeaders;
}

let server: Server;
let base = "";
let answer: { status: number; body: string } = { status: 200, body: "{}" };
let seen: Seen[] = [];

beforeAll(async () => {
  server = createServer((req, res) => {
    seen.push({ url: req.url ?? "", headers: req.headers });
    res.writeHead(answer.status, { "Content-Type": "application/json" });
    res.end(answer.body);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
});

afterAll(() => new Promise<void>((resolve) => server.close(() => resolve())));

beforeEach(() => {
  seen = [];
});

function settings(changes: Partial<ReleaseSettings> = {}): ReleaseSettings {
  return { apiBase: base, owner: "brelvik", repo: "inkwarden", token: "", downloadUrl: "https://example.org/dl", ...changes };
}

function session(): Map<string, string> & Pick<Storage, "getItem" | "setItem"> {
  const map = new Map<string, string>();
  return Object.assign(map, {
    getItem: (key: string) => map.get(key) ?? null,
    setItem: (key: string, value: string) => void map.set(key, value),
  });
}

async function check(options: { running?: string | null; settings?: ReleaseSettings; store?: ReturnType<typeof session> } = {}) {
  const added: NewNotification[] = [];
  const opened: string[] = [];
  const store = options.store ?? session();
  await runReleaseCheck({
    settings: options.settings ?? settings(),
    session: store,
    hostVersion: async () => {
      const running = options.running === undefined ? "1.0.3" : options.running;
      if (running === null) throw new Error("no host");
      return running;
    },
    fetch: globalThis.fetch,
    addNotification: (n) => added.push(n),
    openUrl: (url) => opened.push(url),
  });
  return { titles: added.map((n) => n.title), added, opened, store };
}

describe("release check", () => {
  it.each([
    { tag: "v1.0.3", titles: ["Sincronización Activa"] },
    { tag: "v1.1.0", titles: ["Nueva Versión Disponible", "Sincronización Activa"] },
    { tag: "v0.9.0", titles: ["Nueva Versión Disponible", "Sincronización Activa"] },
    { tag: "1.0.3", titles: ["Sincronización Activa"] },
  ])("latest $tag while running 1.0.3 adds $titles", async ({ tag, titles }) => {
    answer = { status: 200, body: JSON.stringify({ tag_name: tag, name: "Release" }) };
    const result = await check();
    expect(result.titles).toEqual(titles);
  });

  it("tells the new version and opens the download page from its action", async () => {
    answer = { status: 200, body: JSON.stringify({ tag_name: "v1.1.0" }) };
    const { added, opened } = await check();
    expect(added[0]).toMatchObject({
      message: "La versión 1.1.0 ya está disponible con nuevas mejoras y características.",
      type: "info",
      action: { label: "Descargar Actualización" },
    });
    expect(added[1]).toMatchObject({
      message: "Tus fichas de personaje y el mapa de relaciones ahora están vinculados en tiempo real.",
      type: "success",
    });
    added[0]?.action?.onClick();
    expect(opened).toEqual(["https://example.org/dl"]);
  });

  it("asks the latest release of the configured repository with GitHub's media type and no token by default", async () => {
    answer = { status: 200, body: JSON.stringify({ tag_name: "v1.0.3" }) };
    await check();
    expect(seen).toHaveLength(1);
    expect(seen[0]?.url).toBe("/repos/brelvik/inkwarden/releases/latest");
    expect(seen[0]?.headers.accept).toBe("application/vnd.github.v3+json");
    expect(seen[0]?.headers.authorization).toBeUndefined();
  });

  it("sends a configured token as a bearer token", async () => {
    answer = { status: 200, body: JSON.stringify({ tag_name: "v1.0.3" }) };
    await check({ settings: settings({ token: "ghp_test", apiBase: `${base}/` }) });
    expect(seen[0]?.url).toBe("/repos/brelvik/inkwarden/releases/latest");
    expect(seen[0]?.headers.authorization).toBe("Bearer ghp_test");
  });

  it("adds only the synchronisation notice when the API answers with an error", async () => {
    answer = { status: 404, body: JSON.stringify({ message: "Not Found" }) };
    expect((await check()).titles).toEqual(["Sincronización Activa"]);
  });

  it.each([
    { name: "an answer without tag_name", running: "1.0.3", body: JSON.stringify({ name: "x" }) },
    { name: "an answer that is not JSON", running: "1.0.3", body: "<html>" },
    { name: "no host", running: null, body: JSON.stringify({ tag_name: "v2.0.0" }) },
  ])("adds nothing and warns on $name", async ({ running, body }) => {
    answer = { status: 200, body };
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { added } = await check({ running });
    expect(added).toEqual([]);
    expect(warn).toHaveBeenCalledWith("Error comprobando actualizaciones:", expect.any(Error));
  });

  it("adds nothing and warns when nothing answers", async () => {
    const closed = createServer();
    await new Promise<void>((resolve) => closed.listen(0, "127.0.0.1", resolve));
    const port = (closed.address() as AddressInfo).port;
    await new Promise<void>((resolve) => closed.close(() => resolve()));
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { added } = await check({ settings: settings({ apiBase: `http://127.0.0.1:${port}` }) });
    expect(added).toEqual([]);
    expect(warn).toHaveBeenCalledWith("Error comprobando actualizaciones:", expect.anything());
  });

  it("runs once per session, even after a failure", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    answer = { status: 200, body: "not json" };
    const store = session();
    await check({ store });
    expect(store.get(RELEASE_CHECK_SESSION_KEY)).toBe("true");
    answer = { status: 200, body: JSON.stringify({ tag_name: "v1.1.0" }) };
    const again = await check({ store });
    expect(again.added).toEqual([]);
    expect(seen).toHaveLength(1);
  });
});
