import { fileURLToPath } from "node:url";
import tailwindcss from "@tailwindcss/vite";
import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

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

export default defineConfig({
  root: here("./pages"),
  base: "/",
  publicDir: here("./public"),
  plugins: [react(), tailwindcss()],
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
});
