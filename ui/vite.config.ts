import { createHash } from "node:crypto";
import { fileURLToPath, pathToFileURL } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { tsImport } from "tsx/esm/api";
import { defineConfig, loadEnv, type Plugin } from "vite";
import { contentSecurityPolicy } from "./src/app/contentSecurityPolicy";
import { releaseSettingsFrom } from "./src/frame/buildSettings";

const here = (path: string) => fileURLToPath(new URL(path, import.meta.url));

/** One HTML file per route (the host answers each route by path), plus the two not-found pages. */
export const ROUTE_PAGES = [
  "index.html",
  "novelas.html",
  "novela.html",
  "novelas/editor.html",
  "personajes.html",
  "worldbuilding.html",
  "settings.html",
  "404.html",
  "_not-found.html",
] as const;

interface FirstPaintModules {
  frameShellHtml(pagePath: string): string;
  themeAtStartScript(): string;
}

/**
 * What each page paints before its scripts have run: the theme at start (a small classic script in the
 * head, src/app/themeAtStart.ts) and the frame drawn ahead of time inside #root (src/app/frameShell.ts).
 */
function firstPaint(): Plugin {
  let modules: Promise<FirstPaintModules> | null = null;
  const load = () =>
    (modules ??= Promise.all(
      ["./src/app/frameShell.ts", "./src/app/themeAtStart.ts"].map((file) =>
        tsImport(pathToFileURL(here(file)).href, { parentURL: import.meta.url, tsconfig: here("./tsconfig.json") }),
      ),
    ).then(([shell, theme]) => ({ ...shell, ...theme }) as FirstPaintModules));
  let themeScript = "";
  return {
    name: "inkwarden-first-paint",
    apply: "build",
    async buildStart() {
      const source = (await load()).themeAtStartScript();
      const hash = createHash("sha256").update(source).digest("base64url").slice(0, 8);
      themeScript = `assets/theme-at-start-${hash}.js`;
      this.emitFile({ type: "asset", fileName: themeScript, source });
    },
    transformIndexHtml: {
      order: "post",
      async handler(html, { path }) {
        const { frameShellHtml } = await load();
        return {
          html: html.replace('<div id="root"></div>', `<div id="root">${frameShellHtml(path)}</div>`),
          tags: [{ tag: "script", attrs: { src: `/${themeScript}` }, injectTo: "head-prepend" }],
        };
      },
    },
  };
}

/** Every built page carries the policy as the first element of its head, before any script or style sheet. */
function pagePolicy(policy: string): Plugin {
  return {
    name: "inkwarden-page-policy",
    apply: "build",
    transformIndexHtml: {
      order: "post",
      handler: () => [{ tag: "meta", attrs: { "http-equiv": "Content-Security-Policy", content: policy }, injectTo: "head-prepend" }],
    },
  };
}

export default defineConfig(({ mode }) => ({
  root: here("./pages"),
  base: "/",
  publicDir: here("./public"),
  plugins: [react(), tailwindcss(), firstPaint(), pagePolicy(contentSecurityPolicy(releaseSettingsFrom(loadEnv(mode, here("./pages"), "VITE_")).apiBase))],
  resolve: { alias: { "@": here("./src") } },
  build: {
    outDir: here("./dist"),
    emptyOutDir: true,
    assetsDir: "assets",
    sourcemap: false,
    rolldownOptions: {
      input: Object.fromEntries(ROUTE_PAGES.map((page) => [page.replace(/\.html$/, "").replaceAll("/", "-"), here(`./pages/${page}`)])),
    },
  },
}));
