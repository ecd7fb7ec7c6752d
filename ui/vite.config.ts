import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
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
  plugins: [react(), tailwindcss(), pagePolicy(contentSecurityPolicy(releaseSettingsFrom(loadEnv(mode, here("./pages"), "VITE_")).apiBase))],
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
