// Helper processes run in a process group of their own, so stopping one ends everything it started.
import { spawn, type ChildProcess, type SpawnOptions } from "node:child_process";

const STOP_GRACE_MS = 5_000;

export interface GroupProcess {
  child: ChildProcess;
  exited(): boolean;
  /** SIGTERM to the group, SIGKILL to whatever is left after a grace period. */
  stop(): Promise<void>;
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

function signalGroup(child: ChildProcess, signal: NodeJS.Signals): void {
  if (child.pid === undefined) return;
  try {
    process.kill(-child.pid, signal);
  } catch {
    // the group is already gone
  }
}

/** Resolves once the program has started, rejects when it cannot be started. */
export async function spawnGroup(command: string, args: string[], options: SpawnOptions): Promise<GroupProcess> {
  const child = spawn(command, args, { ...options, detached: true });
  await new Promise<void>((resolve, reject) => {
    child.once("spawn", resolve);
    child.once("error", (error) => reject(new Error(`${command} could not start: ${error.message}`)));
  });
  let stopped: Promise<void> | null = null;
  return {
    child,
    exited: () => child.exitCode !== null || child.signalCode !== null,
    stop() {
      stopped ??= (async () => {
        signalGroup(child, "SIGTERM");
        await waitForExit(child, STOP_GRACE_MS);
        // Members of the group may outlive its leader.
        signalGroup(child, "SIGKILL");
        await waitForExit(child, STOP_GRACE_MS);
      })();
      return stopped;
    },
  };
}
