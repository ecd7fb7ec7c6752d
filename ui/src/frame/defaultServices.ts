// The frame's services as the running interface uses them: the data modules and the host.
import { getSettings, getStoredTheme, saveStoredTheme } from "@/data/stores/settings";
import { isHost, openUrl } from "@/host/services";
import { RELEASE_SETTINGS } from "./buildSettings";
import type { FrameServices } from "./frameServices";
import { hostVersion } from "./hostVersion";
import { novelCreation } from "./novelCreation";
import { runReleaseCheck } from "./notifications/releaseCheck";
import { logFailure } from "./failures";

async function requireHostVersion(): Promise<string> {
  const version = await hostVersion();
  if (version === null) throw new Error("no host");
  return version;
}

/** The system's browser inside the host (the window opens no other page); a new tab in a plain browser. */
export function openInBrowser(url: string): void {
  if (!isHost()) {
    window.open(url, "_blank", "noopener,noreferrer");
    return;
  }
  openUrl(url).catch(logFailure("Could not open the address:"));
}

export const defaultFrameServices: FrameServices = {
  theme: { loadTheme: getStoredTheme, saveTheme: saveStoredTheme },
  loadProfile: async () => {
    const settings = await getSettings();
    return { name: settings?.name ?? null, alias: settings?.alias ?? null, avatar: settings?.avatar ?? null };
  },
  hostVersion,
  novelCreation,
  runReleaseCheck: (addNotification) =>
    runReleaseCheck({
      settings: RELEASE_SETTINGS,
      session: window.sessionStorage,
      hostVersion: requireHostVersion,
      fetch: (input, init) => window.fetch(input, init),
      addNotification,
      openUrl: (url) => openInBrowser(url),
    }),
};
