// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { invoke, invokeBytes, isHost, sendBytes, useBridgeTransport } from "./bridge";

interface Call {
  url: string;
  init: RequestInit;
}

/** Replaces fetch with one that records each call and answers with the given response. */
function fakeFetch(answer: () => Response): Call[] {
  const calls: Call[] = [];
  vi.stubGlobal("fetch", async (url: string, init: RequestInit) => {
    calls.push({ url, init });
    return answer();
  });
  return calls;
}

function jsonResponse(body: unknown, status = 200): Response {
  return new Response(JSON.stringify(body), { status, headers: { "Content-Type": "application/json" } });
}

function headersOf(call: Call | undefined): Record<string, string> {
  return (call?.init.headers ?? {}) as Record<string, string>;
}

function clearCookie(name: string): void {
  document.cookie = `${name}=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=/`;
}

beforeEach(() => {
  window.__INKWARDEN__ = { token: "s3cret" };
});

afterEach(() => {
  delete window.__INKWARDEN__;
  clearCookie("inkwarden_bridge");
  clearCookie("other");
  useBridgeTransport(null);
});

describe("isHost", () => {
  it.each([
    { name: "plain browser", injected: false, cookie: "", transport: false, expected: false },
    { name: "host window", injected: true, cookie: "", transport: false, expected: true },
    { name: "serve mode cookie", injected: false, cookie: "inkwarden_bridge=1", transport: false, expected: true },
    { name: "unrelated cookie", injected: false, cookie: "other=inkwarden_bridge=1", transport: false, expected: false },
    { name: "bridge cookie not set to 1", injected: false, cookie: "inkwarden_bridge=0", transport: false, expected: false },
    { name: "transport set", injected: false, cookie: "", transport: true, expected: true },
  ])("$name → $expected", ({ injected, cookie, transport, expected }) => {
    if (!injected) delete window.__INKWARDEN__;
    if (cookie !== "") document.cookie = `${cookie}; path=/`;
    if (transport) useBridgeTransport({ baseUrl: "http://127.0.0.1:1" });
    expect(isHost()).toBe(expected);
  });
});

describe("requests", () => {
  it("makes no call at all without the host", async () => {
    delete window.__INKWARDEN__;
    const calls = fakeFetch(() => jsonResponse(null));
    await expect(invoke("window", "setFullscreen", { on: false })).rejects.toThrow("no host bridge for window/setFullscreen");
    await expect(invokeBytes("files", "readFile", { path: "a" })).rejects.toThrow("no host bridge");
    expect(calls).toHaveLength(0);
  });

  it("sends JSON arguments with the window's secret and gives the JSON result", async () => {
    const calls = fakeFetch(() => jsonResponse([{ id: 1, title: "Niebla" }]));
    const rows = await invoke("database", "select", { db: "inkwarden.db", sql: "SELECT $1", values: [1] });
    expect(rows).toEqual([{ id: 1, title: "Niebla" }]);
    expect(calls).toHaveLength(1);
    const [call] = calls;
    expect(call?.url).toBe("/ipc/database/select");
    expect(call?.init.method).toBe("POST");
    expect(headersOf(call)).toMatchObject({ "Content-Type": "application/json", "Inkwarden-Token": "s3cret" });
    expect(JSON.parse(String(call?.init.body))).toEqual({ db: "inkwarden.db", sql: "SELECT $1", values: [1] });
  });

  it("sends an empty object when there are no arguments, and gives null results as null", async () => {
    const calls = fakeFetch(() => jsonResponse(null));
    await expect(invoke("process", "restart")).resolves.toBeNull();
    expect(calls[0]?.init.body).toBe("{}");
  });

  it("relies on the cookie alone in serve mode", async () => {
    delete window.__INKWARDEN__;
    document.cookie = "inkwarden_bridge=1; path=/";
    const calls = fakeFetch(() => jsonResponse("1.0.3"));
    await expect(invoke("app", "version")).resolves.toBe("1.0.3");
    expect(headersOf(calls[0])).not.toHaveProperty("Inkwarden-Token");
    expect(calls[0]?.init.credentials).toBe("same-origin");
  });

  it("gives raw bytes back as they came", async () => {
    const bytes = new Uint8Array([0, 255, 137, 80, 78, 71]);
    const calls = fakeFetch(() => new Response(bytes, { headers: { "Content-Type": "application/octet-stream" } }));
    const got = await invokeBytes("files", "readFile", { path: "Inkwarden/a.png", baseDir: "document" });
    expect(got).toBeInstanceOf(Uint8Array);
    expect([...got]).toEqual([...bytes]);
    expect(JSON.parse(String(calls[0]?.init.body))).toEqual({ path: "Inkwarden/a.png", baseDir: "document" });
  });

  it("sends raw bytes as the body and the arguments percent-encoded in Inkwarden-Args", async () => {
    const calls = fakeFetch(() => jsonResponse(null));
    const args = { path: "Inkwarden/portada de ñandú 100%.png", baseDir: "document" };
    const bytes = new Uint8Array([1, 2, 3, 250]);
    await expect(sendBytes("files", "writeFile", args, bytes)).resolves.toBeNull();
    const headers = headersOf(calls[0]);
    expect(headers["Content-Type"]).toBe("application/octet-stream");
    expect(headers["Inkwarden-Args"]).toMatch(/^[\x21-\x7e]+$/); // header-safe ASCII only
    expect(JSON.parse(decodeURIComponent(headers["Inkwarden-Args"] ?? ""))).toEqual(args);
    const body = calls[0]?.init.body as Uint8Array;
    expect([...body]).toEqual([1, 2, 3, 250]);
  });

  it("goes to the transport's address with its headers instead of the window's secret", async () => {
    useBridgeTransport({ baseUrl: "http://127.0.0.1:4321/", headers: { Cookie: "inkwarden_token=abc" } });
    const calls = fakeFetch(() => jsonResponse("/home/x/Documents"));
    await invoke("path", "documentDir");
    expect(calls[0]?.url).toBe("http://127.0.0.1:4321/ipc/path/documentDir");
    expect(headersOf(calls[0])).toMatchObject({ Cookie: "inkwarden_token=abc" });
    expect(headersOf(calls[0])).not.toHaveProperty("Inkwarden-Token");
  });
});

describe("failures", () => {
  it.each([
    { status: 400, body: JSON.stringify({ error: "missing argument: db" }), message: "missing argument: db" },
    { status: 401, body: JSON.stringify({ error: "not authorised" }), message: "not authorised" },
    { status: 403, body: JSON.stringify({ error: "forbidden path: /etc/passwd" }), message: "forbidden path: /etc/passwd" },
    { status: 500, body: JSON.stringify({ error: "no such table: novels" }), message: "no such table: novels" },
    { status: 502, body: "bad gateway\n", message: "bad gateway" },
    { status: 503, body: "", message: "host answered 503" },
    { status: 204, body: null, message: "host answered 204" },
  ])("status $status rejects with “$message”", async ({ status, body, message }) => {
    fakeFetch(() => new Response(body, { status }));
    await expect(invoke("database", "select", {})).rejects.toThrow(new Error(message));
    await expect(invokeBytes("files", "readFile", { path: "x" })).rejects.toThrow(new Error(message));
    await expect(sendBytes("files", "writeFile", { path: "x" }, new Uint8Array([1]))).rejects.toThrow(new Error(message));
  });

  it("passes a network failure on as a rejection", async () => {
    vi.stubGlobal("fetch", async () => {
      throw new TypeError("Failed to fetch");
    });
    await expect(invoke("app", "version")).rejects.toThrow("Failed to fetch");
  });
});
