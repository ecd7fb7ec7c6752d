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

/** The release settings from a set of build variables; the build's page policy reads them the same way. */
export function releaseSettingsFrom(variables: Record<string, unknown>): ReleaseSettings {
  return {
    apiBase: setting(variables.VITE_RELEASE_API_BASE, "https://api.github.com"),
    owner: setting(variables.VITE_RELEASE_OWNER, "brelvik"),
    repo: setting(variables.VITE_RELEASE_REPO, "inkwarden"),
    token: setting(variables.VITE_RELEASE_TOKEN, ""),
    downloadUrl: setting(variables.VITE_DOWNLOAD_URL, "https://github.com/brelvik/inkwarden/releases/latest"),
  };
}

export const RELEASE_SETTINGS: ReleaseSettings = releaseSettingsFrom(env);

export const MAKER_SETTINGS: MakerSettings = {
  name: setting(env.VITE_MAKER_NAME, "Brelvik"),
  website: setting(env.VITE_MAKER_WEBSITE, "https://github.com/brelvik"),
};
