import { describe, expect, it } from "vitest";
import { THEME_AT_START_KEY } from "@/data/fallback/keys";
import { APP_THEMES, themeVariables } from "@/frame/themes";
import { applyThemeAtStart, themeAtStartScript } from "./themeAtStart";

const table = Object.fromEntries(APP_THEMES.map((theme) => [theme.id, themeVariables(theme)]));
const first = APP_THEMES[0]!;
const bloom = APP_THEMES.find((theme) => theme.id === "cyber-bloom")!;

interface Start {
  stored: string | null;
  injected?: boolean;
  cookie?: string;
  storageFails?: boolean;
}

/** The variables the script writes on a page like this one. */
function written({ stored, injected = false, cookie = "", storageFails = false }: Start): Record<string, string> {
  const style: Record<string, string> = {};
  const page = {
    localStorage: {
      getItem: (key: string) => {
        if (storageFails) throw new Error("storage refused");
        return key === THEME_AT_START_KEY ? stored : null;
      },
    },
    document: { cookie, documentElement: { style: { setProperty: (name: string, value: string) => void (style[name] = value) } } },
    ...(injected ? { __INKWARDEN__: { token: "t" } } : {}),
  };
  applyThemeAtStart(page, table, first.id, THEME_AT_START_KEY);
  return style;
}

describe("theme at start", () => {
  it.each([
    { name: "the window's page, a kept theme", start: { stored: bloom.id, injected: true }, expected: themeVariables(bloom) },
    { name: "serve mode (bridge cookie)", start: { stored: bloom.id, cookie: "a=b; inkwarden_bridge=1" }, expected: themeVariables(bloom) },
    { name: "the column default, not a theme id", start: { stored: "dark", injected: true }, expected: themeVariables(first) },
    { name: "nothing kept yet", start: { stored: null, injected: true }, expected: {} },
    { name: "a plain browser (no database)", start: { stored: bloom.id, cookie: "other=inkwarden_bridge=1" }, expected: {} },
    { name: "storage that throws", start: { stored: bloom.id, injected: true, storageFails: true }, expected: {} },
  ])("$name", ({ start, expected }) => {
    expect(written(start)).toEqual(expected);
  });

  it("ships as a script that runs alone: the same function with every theme", () => {
    const style: Record<string, string> = {};
    const window = {
      __INKWARDEN__: {},
      localStorage: { getItem: () => bloom.id },
      document: { cookie: "", documentElement: { style: { setProperty: (name: string, value: string) => void (style[name] = value) } } },
    };
    new Function("window", themeAtStartScript())(window);
    expect(style).toEqual(themeVariables(bloom));
  });
});
