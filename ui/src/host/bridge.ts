// The one door to the host: POST /ipc/<service>/<operation>, as described in docs/bridge.md.

export interface BridgeTransport {
  baseUrl: string;
  headers?: Record<string, string>;
}

interface HostInjection {
  token?: string;
}

declare global {
  interface Window {
    __INKWARDEN__?: HostInjection;
  }
}

let transport: BridgeTransport | null = null;

// Browsers let a page that is going away finish requests sent with `keepalive`, within a budget of
// 64 KiB of bodies in flight; larger calls go out plainly and may be cut off.
const KEEPALIVE_BUDGET = 64 * 1024;
let keepAlive = false;
let keepAliveInFlight = 0;

/**
 * While on, calls are sent so that they still finish when the page goes away (a reload, a closed window),
 * as far as the browser's keepalive budget allows. The editor turns it on when the page is leaving.
 */
export function keepCallsAlive(on: boolean): void {
  keepAlive = on;
}

function bodySize(body: BodyInit): number {
  if (typeof body === "string") return new TextEncoder().encode(body).length;
  if (body instanceof Uint8Array) return body.byteLength;
  return Number.POSITIVE_INFINITY;
}

/** Points the client at a host outside the page (Node tests against `inkwarden serve`); null undoes it. */
export function useBridgeTransport(t: BridgeTransport | null): void {
  transport = t === null ? null : { baseUrl: t.baseUrl.replace(/\/+$/, ""), headers: { ...t.headers } };
}

function hostInjection(): HostInjection | undefined {
  return typeof window === "undefined" ? undefined : window.__INKWARDEN__;
}

function hasBridgeCookie(): boolean {
  if (typeof document === "undefined") return false;
  return document.cookie.split(";").some((part) => part.trim() === "inkwarden_bridge=1");
}

/** True inside the host's window, in a browser that opened serve mode's address, or with a transport set. */
export function isHost(): boolean {
  return transport !== null || hostInjection() !== undefined || hasBridgeCookie();
}

function endpoint(service: string, operation: string): string {
  const path = `/ipc/${encodeURIComponent(service)}/${encodeURIComponent(operation)}`;
  return transport === null ? path : transport.baseUrl + path;
}

function authHeaders(): Record<string, string> {
  if (transport !== null) return { ...transport.headers };
  const token = hostInjection()?.token;
  // Serve mode needs nothing here: the same-origin cookie travels by itself.
  return token === undefined ? {} : { "Inkwarden-Token": token };
}

async function errorMessage(response: Response): Promise<string> {
  const text = await response.text().catch(() => "");
  try {
    const body: unknown = JSON.parse(text);
    if (typeof body === "object" && body !== null && "error" in body && typeof body.error === "string") {
      return body.error;
    }
  } catch {
    // Not JSON: fall through to the raw text.
  }
  return text.trim() !== "" ? text.trim() : `host answered ${response.status}`;
}

async function post(
  service: string,
  operation: string,
  body: BodyInit,
  headers: Record<string, string>,
): Promise<Response> {
  // Without the host there is no one to answer: nothing goes out (a plain browser would log a refusal).
  if (!isHost()) throw new Error(`no host bridge for ${service}/${operation}`);
  const size = keepAlive ? bodySize(body) : 0;
  const alive = keepAlive && keepAliveInFlight + size <= KEEPALIVE_BUDGET;
  if (alive) keepAliveInFlight += size;
  let response: Response;
  try {
    response = await fetch(endpoint(service, operation), {
      method: "POST",
      headers: { ...authHeaders(), ...headers },
      body,
      credentials: "same-origin",
      keepalive: alive,
    });
  } finally {
    if (alive) keepAliveInFlight -= size;
  }
  if (response.status !== 200) throw new Error(await errorMessage(response));
  return response;
}

function postJson(service: string, operation: string, args: Record<string, unknown>): Promise<Response> {
  return post(service, operation, JSON.stringify(args), { "Content-Type": "application/json" });
}

/** Calls an operation with JSON arguments and gives its JSON result. */
export async function invoke<T>(service: string, operation: string, args: Record<string, unknown> = {}): Promise<T> {
  const response = await postJson(service, operation, args);
  return (await response.json()) as T;
}

/** Calls an operation whose result is raw bytes (files/readFile). */
export async function invokeBytes(
  service: string,
  operation: string,
  args: Record<string, unknown>,
): Promise<Uint8Array> {
  const response = await postJson(service, operation, args);
  return new Uint8Array(await response.arrayBuffer());
}

/** Calls an operation that takes raw bytes (files/writeFile); the arguments travel in a header. */
export async function sendBytes<T>(
  service: string,
  operation: string,
  args: Record<string, unknown>,
  bytes: Uint8Array,
): Promise<T> {
  // A copy gives fetch a plain ArrayBuffer-backed view whatever backs the caller's array.
  const response = await post(service, operation, bytes.slice(), {
    "Content-Type": "application/octet-stream",
    "Inkwarden-Args": encodeURIComponent(JSON.stringify(args)),
  });
  return (await response.json()) as T;
}

/** One line of a streamed answer: an event, or the end (`done` with the result, or `error`). */
type StreamLine = { done: unknown } | { error: string } | Record<string, unknown>;

async function readEvents<E, R>(response: Response, onEvent: (event: E) => void): Promise<R> {
  if (response.body === null) throw new Error("the host's answer has no body");
  const reader = response.body.getReader();
  const decoder = new TextDecoder();
  let buffered = "";
  for (;;) {
    const { value, done } = await reader.read();
    buffered += decoder.decode(value, { stream: !done });
    let newline = buffered.indexOf("\n");
    while (newline >= 0) {
      const text = buffered.slice(0, newline).trim();
      buffered = buffered.slice(newline + 1);
      newline = buffered.indexOf("\n");
      if (text === "") continue;
      const line = JSON.parse(text) as StreamLine;
      if ("done" in line) return line.done as R;
      if ("error" in line && typeof line.error === "string") throw new Error(line.error);
      onEvent(line as E);
    }
    if (done) throw new Error("the host's answer ended before the work did");
  }
}

/**
 * Calls an operation that answers with a stream of events (docs/bridge.md, "Streamed answers"): each event
 * reaches `onEvent` in order as the host writes it; the promise gives the final result or the failure.
 */
export async function invokeEvents<E, R>(
  service: string,
  operation: string,
  args: Record<string, unknown>,
  onEvent: (event: E) => void,
): Promise<R> {
  return readEvents<E, R>(await postJson(service, operation, args), onEvent);
}

/** The same with raw bytes going in (a backup archive to restore). */
export async function sendBytesForEvents<E, R>(
  service: string,
  operation: string,
  args: Record<string, unknown>,
  bytes: Uint8Array,
  onEvent: (event: E) => void,
): Promise<R> {
  const response = await post(service, operation, bytes.slice(), {
    "Content-Type": "application/octet-stream",
    "Inkwarden-Args": encodeURIComponent(JSON.stringify(args)),
  });
  return readEvents<E, R>(response, onEvent);
}
