// Without a display the window cannot open: the program says how to use serve mode and fails.
import { spawnSync } from "node:child_process";
import { rm } from "node:fs/promises";
import { expect, it } from "vitest";
import { inkwardenBinary, makeTemporaryHome } from "../support/serve";

it("without a display, points to serve mode and exits with a failure status", async () => {
  const { home, env } = await makeTemporaryHome();
  try {
    const withoutDisplay: NodeJS.ProcessEnv = { ...process.env, ...env };
    delete withoutDisplay.DISPLAY;
    delete withoutDisplay.WAYLAND_DISPLAY;
    const run = spawnSync(inkwardenBinary(), [], { env: withoutDisplay, encoding: "utf8", timeout: 60_000 });
    expect(run.error).toBeUndefined();
    expect(run.status).not.toBe(0);
    expect(run.stderr).toContain("Inkwarden: no display found. Start serve mode instead: inkwarden serve [--port N]");
  } finally {
    await rm(home, { recursive: true, force: true });
  }
});
