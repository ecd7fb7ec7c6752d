// Build settings of the frame, taken from VITE_… variables at build time, with the defaults here.

export interface ReleaseSettings {
  /** Base address of the release API (GitHub's REST API, or a local server in tests). */
  apiBase: string;
  owner: string;
  repo: string;
  /** Optional access token sent as a bearer token; never logged or shown. Empty means none. */
  token: string;
  /** The page that "Descargar Actualización" opens. */
  downloadUrl: string;
}

export interface MakerSettings {
  name: string;
  website: string;
}

function setting(value: unknown, fallback: string): string {
  return typeof value === "string" && value.trim() !== "" ? value.trim() : fallback;
}

// Outside Vite (scripts run by Node) there are no build variables: the defaults hold.
const env: Record<string, unknown> = import.meta.env ?? {};

export const RELEASE_SETTINGS: ReleaseSettings = {
  apiBase: setting(env.VITE_RELEASE_API_BASE, "https://api.github.com"),
  owner: setting(env.VITE_RELEASE_OWNER, "brelvik"),
  repo: setting(env.VITE_RELEASE_REPO, "inkwarden"),
  token: setting(env.VITE_RELEASE_TOKEN, ""),
  downloadUrl: setting(env.VITE_DOWNLOAD_URL, "https://github.com/brelvik/inkwarden/releases/latest"),
};

export const MAKER_SETTINGS: MakerSettings = {
  name: setting(env.VITE_MAKER_NAME, "Brelvik"),
  website: setting(env.VITE_MAKER_WEBSITE, "https://github.com/brelvik"),
};
