// The once-per-session release check: asks the release API for the latest release and tells the writer.
import type { ReleaseSettings } from "../buildSettings";
import type { NewNotification } from "./notificationRules";

export const RELEASE_CHECK_SESSION_KEY = "system_notifications_shown";

export interface ReleaseCheckDeps {
  settings: ReleaseSettings;
  session: Pick<Storage, "getItem" | "setItem">;
  hostVersion: () => Promise<string>;
  fetch: typeof fetch;
  addNotification: (notification: NewNotification) => void;
  openUrl: (url: string) => void;
}

export function latestReleaseUrl(settings: ReleaseSettings): string {
  const base = settings.apiBase.replace(/\/+$/, "");
  return `${base}/repos/${encodeURIComponent(settings.owner)}/${encodeURIComponent(settings.repo)}/releases/latest`;
}

function requestHeaders(settings: ReleaseSettings): Record<string, string> {
  const headers: Record<string, string> = { Accept: "application/vnd.github.v3+json" };
  if (settings.token !== "") headers.Authorization = `Bearer ${settings.token}`;
  return headers;
}

function tagName(body: unknown): string {
  if (typeof body === "object" && body !== null && "tag_name" in body && typeof body.tag_name === "string") {
    return body.tag_name;
  }
  throw new Error("release answer without tag_name");
}

export const SYNC_NOTIFICATION: NewNotification = {
  title: "Sincronización Activa",
  message: "Tus fichas de personaje y el mapa de relaciones ahora están vinculados en tiempo real.",
  type: "success",
};

export function updateNotification(version: string, openDownloadPage: () => void): NewNotification {
  return {
    title: "Nueva Versión Disponible",
    message: `La versión ${version} ya está disponible con nuevas mejoras y características.`,
    type: "info",
    action: { label: "Descargar Actualización", onClick: openDownloadPage },
  };
}

/** Runs the check unless this session already did; the mark is set first so a failure is not retried. */
export async function runReleaseCheck(deps: ReleaseCheckDeps): Promise<void> {
  if (deps.session.getItem(RELEASE_CHECK_SESSION_KEY) === "true") return;
  deps.session.setItem(RELEASE_CHECK_SESSION_KEY, "true");
  try {
    const running = await deps.hostVersion();
    const response = await deps.fetch(latestReleaseUrl(deps.settings), { headers: requestHeaders(deps.settings) });
    const found: NewNotification[] = [];
    if (response.ok) {
      const latest = tagName(await response.json()).replace("v", "");
      if (latest !== running) {
        found.push(updateNotification(latest, () => deps.openUrl(deps.settings.downloadUrl)));
      }
    }
    found.push(SYNC_NOTIFICATION);
    for (const notification of found) deps.addNotification(notification);
  } catch (error) {
    console.warn("Error comprobando actualizaciones:", error);
  }
}
