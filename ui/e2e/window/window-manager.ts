// Full screen needs a window manager that honours it; the virtual display has none of its own.
import { spawnGroup, type GroupProcess } from "./process-group";

/** Starts Openbox (Debian package openbox) on $DISPLAY. */
export function startWindowManager(env: NodeJS.ProcessEnv): Promise<GroupProcess> {
  return spawnGroup("openbox", ["--sm-disable"], { env, stdio: "ignore" });
}
