// Before the page's scripts run, the first frame is painted in the theme the writer chose: a small classic
// script in each page's head (written at build time, see vite.config.ts) writes the theme's variables from
// the id the settings store keeps in local storage. Only inside the host: without a database the stylesheet's
// colours stay, as they do once the scripts run.
import { THEME_AT_START_KEY } from "@/data/fallback/keys";
import { APP_THEMES, themeVariables } from "@/frame/themes";

type ThemeTable = Record<string, Record<string, string>>;

interface StartPage {
  localStorage: Pick<Storage, "getItem">;
  document: Pick<Document, "cookie"> & { documentElement: { style: Pick<CSSStyleDeclaration, "setProperty"> } };
  __INKWARDEN__?: unknown;
}

/** Runs in the page as it is written here (serialised with toString): no imports, no outside names. */
export function applyThemeAtStart(page: StartPage, themes: ThemeTable, fallbackId: string, key: string): void {
  try {
    const inHost = page.__INKWARDEN__ !== undefined || page.document.cookie.split(";").some((part) => part.trim() === "inkwarden_bridge=1");
    const id = inHost ? page.localStorage.getItem(key) : null;
    if (id === null || id === "") return;
    const variables = themes[id] ?? themes[fallbackId];
    if (variables === undefined) return;
    for (const name of Object.keys(variables)) page.document.documentElement.style.setProperty(name, variables[name] as string);
  } catch {
    // No storage: the stylesheet's colours until the theme is read.
  }
}

/** The script's source: the function above with every theme's variables. */
export function themeAtStartScript(): string {
  const table: ThemeTable = Object.fromEntries(APP_THEMES.map((theme) => [theme.id, themeVariables(theme)]));
  const args = [JSON.stringify(table), JSON.stringify(APP_THEMES[0]?.id ?? ""), JSON.stringify(THEME_AT_START_KEY)].join(", ");
  return `(${applyThemeAtStart.toString()})(window, ${args});\n`;
}
