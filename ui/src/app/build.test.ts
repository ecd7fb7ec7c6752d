// The host serves dist/ by path, so the shape of the build is a contract: one HTML file per route,
// every asset under /assets/, fonts bundled as woff2, nothing fetched from the network.
import { mkdtemp, readdir, readFile, rm } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, relative } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { RELEASE_SETTINGS } from "@/frame/buildSettings";
import { contentSecurityPolicy } from "./contentSecurityPolicy";

const ui = fileURLToPath(new URL("../..", import.meta.url));
let outDir = "";
let files: string[] = [];

async function listFiles(dir: string): Promise<string[]> {
  const entries = await readdir(dir, { withFileTypes: true, recursive: true });
  return entries.filter((e) => e.isFile()).map((e) => relative(outDir, join(e.parentPath, e.name)));
}

beforeAll(async () => {
  outDir = await mkdtemp(join(tmpdir(), "inkwarden-build-"));
  await build({
    configFile: join(ui, "vite.config.ts"),
    logLevel: "silent",
    build: { outDir, emptyOutDir: true },
  });
  files = await listFiles(outDir);
}, 300_000);

afterAll(async () => {
  if (outDir !== "") await rm(outDir, { recursive: true, force: true });
});

const routePages = [
  { page: "index.html", script: "index", current: "/" },
  { page: "novelas.html", script: "novelas", current: "/novelas" },
  { page: "novela.html", script: "novela", current: null },
  { page: "novelas/editor.html", script: "novelas-editor", current: "/novelas" },
  { page: "personajes.html", script: "personajes", current: "/personajes" },
  { page: "worldbuilding.html", script: "worldbuilding", current: "/worldbuilding" },
  { page: "settings.html", script: "settings", current: "/settings" },
  { page: "404.html", script: "404", current: null },
  { page: "_not-found.html", script: "_not-found", current: null },
];

describe("build output", () => {
  it("has exactly the route pages as HTML files", () => {
    expect(files.filter((f) => f.endsWith(".html")).sort()).toEqual(routePages.map((r) => r.page).sort());
  });

  it.each(routePages)("$page is a Spanish Inkwarden page loading its own entry from /assets/", async ({ page, script }) => {
    const html = await readFile(join(outDir, page), "utf8");
    expect(html).toContain('<html lang="es">');
    expect(html).toContain("<title>Inkwarden</title>");
    const scripts = [...html.matchAll(/<script type="module"[^>]* src="([^"]+)"/g)].map((m) => m[1]);
    expect(scripts).toHaveLength(1);
    expect(scripts[0]).toMatch(new RegExp(`^/assets/${script}-[\\w-]+\\.js$`));
    // What the page loads (the frame drawn in #root links to the routes, which is navigation).
    const head = html.slice(0, html.indexOf("</head>"));
    for (const [, ref] of head.matchAll(/(?:src|href)="([^"]+)"/g)) {
      expect(ref).toMatch(/^\/assets\//);
      expect(files).toContain(ref?.slice(1));
    }
  });

  it.each(routePages)("$page paints before its scripts: the theme at start first in the head, the frame inert in #root", async ({ page, current }) => {
    const html = await readFile(join(outDir, page), "utf8");
    const head = html.slice(html.indexOf("<head>") + 6, html.indexOf("</head>")).trim();
    // Right after the policy; a classic script, so it runs before the first paint (a module would wait for the document).
    expect(head).toMatch(/^<meta http-equiv="Content-Security-Policy"[^>]*>\s*<script src="\/assets\/theme-at-start-[\w-]+\.js"><\/script>/);
    const root = html.slice(html.indexOf('<div id="root">'), html.indexOf("</body>"));
    expect(root).toMatch(/^<div id="root"><div data-frame-shell inert>/);
    expect(root).toContain('aria-label="Navegación principal"');
    const currentLinks = [...root.matchAll(/<a href="([^"]+)"[^>]*aria-current="page"/g)].map((m) => m[1]);
    expect(currentLinks).toEqual(current === null ? [] : [current]);
  });

  it.each(routePages)("$page carries the page policy before anything else, and nothing inline it would refuse", async ({ page }) => {
    const html = await readFile(join(outDir, page), "utf8");
    const head = /<head>\s*(<[^>]+>)/.exec(html)?.[1] ?? "";
    const policy = /^<meta http-equiv="Content-Security-Policy" content="([^"]+)">$/.exec(head)?.[1]?.replaceAll("&#39;", "'");
    expect(policy).toBe(contentSecurityPolicy(RELEASE_SETTINGS.apiBase));
    expect(html).not.toMatch(/<script(?![^>]*\ssrc=)[^>]*>/);
    expect(html).not.toMatch(/<style|\sstyle=|\son[a-z]+=/i);
  });

  it("keeps every other file under assets/ and emits no source maps", () => {
    const others = files.filter((f) => !f.endsWith(".html"));
    expect(others.length).toBeGreaterThan(0);
    for (const f of others) expect(f).toMatch(/^assets\//);
    expect(files.filter((f) => f.endsWith(".map"))).toEqual([]);
  });

  it("bundles Inter and Playfair Display, Latin and Latin Extended, as woff2 only", async () => {
    const fonts = files.filter((f) => /\.(woff2?|ttf|otf|eot)$/.test(f));
    expect(fonts.every((f) => f.endsWith(".woff2"))).toBe(true);
    for (const family of ["inter", "playfair-display"]) {
      expect(fonts.some((f) => f.startsWith(`assets/${family}-latin-4`))).toBe(true);
      expect(fonts.some((f) => f.startsWith(`assets/${family}-latin-ext-4`))).toBe(true);
    }
    const css = (await Promise.all(files.filter((f) => f.endsWith(".css")).map((f) => readFile(join(outDir, f), "utf8")))).join("\n");
    for (const [, url] of css.matchAll(/url\(\s*["']?([^"')]+)/g)) {
      expect(url).toMatch(/^(\/assets\/|data:)/);
    }
    expect(css).toMatch(/font-family:\s*"?Playfair Display/);
    expect(css).toMatch(/--font-sans:\s*"?Inter/);
  });
});
