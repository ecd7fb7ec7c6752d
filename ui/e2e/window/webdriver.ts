// A tiny W3C WebDriver client for WebKitWebDriver, spoken over plain fetch.
import { createServer } from "node:net";
import { spawnGroup, type GroupProcess } from "./process-group";

const DRIVER = "/usr/bin/WebKitWebDriver";

export interface WindowRect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export class WebDriverError extends Error {
  constructor(
    readonly command: string,
    readonly code: string,
    message: string,
  ) {
    super(`${command}: ${code}: ${message}`);
  }
}

/** A free loopback port at the time of asking. */
export function freePort(): Promise<number> {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const address = server.address();
      const port = typeof address === "object" && address !== null ? address.port : 0;
      server.close(() => resolve(port));
    });
  });
}

async function command<T>(base: string, method: "GET" | "POST" | "DELETE", path: string, body?: unknown): Promise<T> {
  const init: RequestInit = { method };
  if (method === "POST") {
    init.headers = { "Content-Type": "application/json" };
    init.body = JSON.stringify(body ?? {});
  }
  const response = await fetch(`${base}${path}`, init);
  const payload = (await response.json()) as { value: unknown };
  const value = payload.value;
  if (!response.ok) {
    const failure = (value ?? {}) as { error?: string; message?: string };
    throw new WebDriverError(`${method} ${path}`, failure.error ?? String(response.status), failure.message ?? "");
  }
  return value as T;
}

/** One WebDriver session: each method is one W3C command. */
export class Session {
  constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  private send<T>(method: "GET" | "POST" | "DELETE", path: string, body?: unknown): Promise<T> {
    return command<T>(this.base, method, `/session/${this.id}${path}`, body);
  }

  navigate(url: string): Promise<null> {
    return this.send("POST", "/url", { url });
  }
  currentUrl(): Promise<string> {
    return this.send("GET", "/url");
  }
  windowRect(): Promise<WindowRect> {
    return this.send("GET", "/window/rect");
  }
  setWindowRect(rect: Partial<WindowRect>): Promise<WindowRect> {
    return this.send("POST", "/window/rect", rect);
  }
  windowHandle(): Promise<string> {
    return this.send("GET", "/window");
  }
  /** Asks for a new top-level browsing context; the program decides which web view backs it. */
  async newWindow(): Promise<string> {
    const created = await this.send<{ handle: string }>("POST", "/window/new", { type: "window" });
    return created.handle;
  }
  switchToWindow(handle: string): Promise<null> {
    return this.send("POST", "/window", { handle });
  }
  closeWindow(): Promise<string[]> {
    return this.send("DELETE", "/window");
  }
  execute<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.send("POST", "/execute/sync", { script, args });
  }
  /** The script's last argument is the callback that ends it. */
  executeAsync<T>(script: string, args: unknown[] = []): Promise<T> {
    return this.send("POST", "/execute/async", { script, args });
  }
  /** The first element the CSS selector finds; its WebDriver reference. */
  async findElement(selector: string): Promise<string> {
    const found = await this.send<Record<string, string>>("POST", "/element", { using: "css selector", value: selector });
    return Object.values(found)[0]!;
  }
  /** A click as the writer's mouse makes it (a user gesture for the page). */
  click(element: string): Promise<null> {
    return this.send("POST", `/element/${element}/click`, {});
  }
  /** Types the text into the element key by key, as the writer's keyboard does. */
  typeInto(element: string, text: string): Promise<null> {
    return this.send("POST", `/element/${element}/value`, { text });
  }
  setScriptTimeout(ms: number): Promise<null> {
    return this.send("POST", "/timeouts", { script: ms });
  }
  /** PNG bytes of the current top-level browsing context. */
  async screenshot(): Promise<Buffer> {
    return Buffer.from(await this.send<string>("GET", "/screenshot"), "base64");
  }
  async end(): Promise<void> {
    await this.send("DELETE", "");
  }
}

export interface Driver {
  base: string;
  /** Everything the driver and the program it started wrote, for diagnostics. */
  log(): string;
  newSession(capabilities: Record<string, unknown>): Promise<Session>;
  /** Ends the driver and every process it started. */
  stop(): Promise<void>;
}

async function waitUntilReady(base: string, driver: GroupProcess, timeoutMs: number): Promise<void> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (driver.exited()) throw new Error("WebKitWebDriver exited early");
    try {
      const status = await command<{ ready: boolean }>(base, "GET", "/status");
      if (status.ready) return;
    } catch {
      // not listening yet
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error("WebKitWebDriver did not become ready");
}

/** Starts WebKitWebDriver on a free loopback port; the programs it launches inherit `env`. */
export async function startDriver(env: NodeJS.ProcessEnv, readyTimeoutMs = 30_000): Promise<Driver> {
  const port = await freePort();
  const base = `http://127.0.0.1:${port}`;
  const driver = await spawnGroup(DRIVER, [`--port=${port}`, "--host=127.0.0.1"], {
    env,
    stdio: ["ignore", "pipe", "pipe"],
  });
  let output = "";
  const collect = (chunk: Buffer) => {
    output += chunk.toString();
  };
  driver.child.stdout?.on("data", collect);
  driver.child.stderr?.on("data", collect);
  try {
    await waitUntilReady(base, driver, readyTimeoutMs);
  } catch (error) {
    await driver.stop();
    throw new Error(`${String(error)}\n${output}`);
  }

  return {
    base,
    log: () => output,
    stop: () => driver.stop(),
    async newSession(capabilities) {
      const created = await command<{ sessionId: string }>(base, "POST", "/session", {
        capabilities: { alwaysMatch: capabilities },
      });
      return new Session(base, created.sessionId);
    },
  };
}
