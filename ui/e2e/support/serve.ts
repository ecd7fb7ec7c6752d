// Starts `inkwarden serve` in a new temporary home for one test file and cleans everything up again.
import { spawn, type ChildProcess } from "node:child_process";
import { mkdir, mkdtemp, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";
import { fileURLToPath } from "node:url";

export interface ServeInstance {
  /** The address printed at start, token included. */
  url: string;
  /** http://127.0.0.1:PORT, no trailing slash. */
  baseUrl: string;
  token: string;
  /** The temporary HOME; Documents is `${home}/Documents`, configuration is `${home}/.config`. */
  home: string;
  /** Headers that let a Node client through the bridge (for useBridgeTransport). */
  bridgeHeaders: Record<string, string>;
  /** Standard error of the host so far, for diagnostics. */
  stderr(): string;
  stop(): Promise<void>;
}

export interface ServeOptions {
  /**
   * Extra environment for the host (for example test feeds, or the AI provider bases of
   * `aiProviders.ts`). Without a DBUS_SESSION_BUS_ADDRESS here the host finds no session bus, so no
   * keyring, and keeps API keys in its private file: a developer's own keyring never sees a test key.
   */
  env?: Record<string, string>;
  /**
   * A command the program is started through (its path and "serve" follow): e.g. `KEYRING_LAUNCHER` (a private
   * bus with a GNOME Keyring), or one that mounts a folder read-only.
   */
  launcher?: readonly string[];
  startTimeoutMs?: number;
  /** An existing home to start in (a restart of the program); it is kept when the server stops. */
  home?: string;
}

/** Starts the host on a private session bus with an unlocked GNOME Keyring of its own (in the test's home). */
export const KEYRING_LAUNCHER: readonly string[] = [
  resolve(fileURLToPath(new URL("../..", import.meta.url)), "../host/tests/with-keyring.sh"),
];

const STOP_GRACE_MS = 5_000;

export function inkwardenBinary(): string {
  return process.env.INKWARDEN_BIN ?? resolve(fileURLToPath(new URL("../..", import.meta.url)), "../build/inkwarden");
}

/** A fresh home with the XDG folders inside it, so the host never touches the real user's files. */
/** The variables that put the program's folders inside `home`. */
export function homeEnvironment(home: string): { HOME: string; XDG_CONFIG_HOME: string; XDG_DATA_HOME: string; XDG_CACHE_HOME: string } {
  return {
    HOME: home,
    XDG_CONFIG_HOME: join(home, ".config"),
    XDG_DATA_HOME: join(home, ".local", "share"),
    XDG_CACHE_HOME: join(home, ".cache"),
  };
}

export async function makeTemporaryHome(): Promise<{ home: string; env: Record<string, string> }> {
  const home = await mkdtemp(join(tmpdir(), "inkwarden-home-"));
  const env = homeEnvironment(home);
  await Promise.all([join(home, "Documents"), env.XDG_CONFIG_HOME, env.XDG_DATA_HOME, env.XDG_CACHE_HOME].map((dir) => mkdir(dir, { recursive: true })));
  return { home, env };
}

function waitForExit(child: ChildProcess, ms: number): Promise<boolean> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve(true);
  return new Promise((done) => {
    const timer = setTimeout(() => done(false), ms);
    child.once("exit", () => {
      clearTimeout(timer);
      done(true);
    });
  });
}

/** Signals the child, or with a launcher its whole process group (bus, keyring and host with it). */
function signal(child: ChildProcess, group: boolean, name: NodeJS.Signals): void {
  if (!group || child.pid === undefined) {
    child.kill(name);
    return;
  }
  try {
    process.kill(-child.pid, name);
  } catch {
    // The group is gone already.
  }
}

async function stopChild(child: ChildProcess, group: boolean): Promise<void> {
  // No pid: the program never started (for example a missing binary).
  if (child.pid === undefined || child.exitCode !== null || child.signalCode !== null) return;
  signal(child, group, "SIGTERM");
  if (!(await waitForExit(child, STOP_GRACE_MS))) {
    signal(child, group, "SIGKILL");
    await waitForExit(child, STOP_GRACE_MS);
  }
}

function firstLine(child: ChildProcess, timeoutMs: number, stderr: () => string): Promise<string> {
  return new Promise((resolveLine, reject) => {
    if (child.stdout === null) {
      reject(new Error("inkwarden serve has no stdout"));
      return;
    }
    const lines = createInterface({ input: child.stdout });
    const fail = (why: string) => {
      clearTimeout(timer);
      lines.close();
      reject(new Error(`${why}\n--- stderr ---\n${stderr()}`));
    };
    const timer = setTimeout(() => fail(`inkwarden serve printed no address within ${timeoutMs} ms`), timeoutMs);
    child.once("error", (error) => fail(`inkwarden serve could not start: ${error.message}`));
    child.once("exit", (code, signal) => fail(`inkwarden serve ended before printing its address (${signal ?? code})`));
    lines.once("line", (line) => {
      clearTimeout(timer);
      // Keep draining stdout so the host never blocks on a full pipe.
      lines.on("line", () => {});
      resolveLine(line.trim());
    });
  });
}

export async function startServe(options: ServeOptions = {}): Promise<ServeInstance> {
  const ownHome = options.home === undefined;
  const { home, env } =
    options.home === undefined ? await makeTemporaryHome() : { home: options.home, env: homeEnvironment(options.home) };
  let stderrText = "";
  const launcher = options.launcher ?? [];
  const [command, ...args] = [...launcher, inkwardenBinary(), "serve"];
  const child = spawn(command ?? inkwardenBinary(), args, {
    env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, "no-session-bus")}`, ...env, ...options.env },
    stdio: ["ignore", "pipe", "pipe"],
    detached: launcher.length > 0,
  });
  child.stderr?.setEncoding("utf8");
  child.stderr?.on("data", (chunk: string) => {
    stderrText += chunk;
  });
  const stderr = () => stderrText;

  let stopped: Promise<void> | null = null;
  const stop = () => {
    stopped ??= (async () => {
      await stopChild(child, launcher.length > 0);
      if (ownHome) await rm(home, { recursive: true, force: true });
    })();
    return stopped;
  };

  try {
    const line = await firstLine(child, options.startTimeoutMs ?? 20_000, stderr);
    const url = new URL(line);
    const token = url.searchParams.get("token");
    if (url.protocol !== "http:" || url.hostname !== "127.0.0.1" || token === null || token === "") {
      throw new Error(`unexpected address from inkwarden serve: ${line}`);
    }
    return {
      url: line,
      baseUrl: url.origin,
      token,
      home,
      bridgeHeaders: { Cookie: `inkwarden_token=${token}` },
      stderr,
      stop,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}
