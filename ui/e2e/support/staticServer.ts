// A plain static server of the built interface on 127.0.0.1, with no host bridge behind it: the
// interface runs on the browser's fallback store, as in an ordinary browser.
import { readFile, stat } from "node:fs/promises";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

export interface StaticServer {
  baseUrl: string;
  stop(): Promise<void>;
}

const TYPES: Record<string, string> = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".woff2": "font/woff2",
  ".woff": "font/woff",
  ".json": "application/json",
};

/** The interface's build output: $INKWARDEN_UI_DIST, or ui/dist. */
export function uiDist(): string {
  return process.env.INKWARDEN_UI_DIST ?? resolve(fileURLToPath(new URL("../..", import.meta.url)), "dist");
}

async function isFile(path: string): Promise<boolean> {
  return stat(path).then(
    (info) => info.isFile(),
    () => false,
  );
}

/** The same fall-backs the host uses: the path, then .html, then /index.html. */
async function findFile(root: string, urlPath: string): Promise<string | null> {
  const relative = normalize(decodeURIComponent(urlPath)).replace(/^([/\\])+/, "");
  const base = join(root, relative);
  if (base !== root && !base.startsWith(root + sep)) return null;
  for (const candidate of [base, `${base}.html`, join(base, "index.html")]) {
    if (await isFile(candidate)) return candidate;
  }
  return null;
}

export async function startStaticServer(root: string = uiDist()): Promise<StaticServer> {
  const server: Server = createServer((request, response) => {
    void (async () => {
      const path = new URL(request.url ?? "/", "http://127.0.0.1").pathname;
      const file = (await findFile(root, path)) ?? join(root, "404.html");
      const found = file.endsWith(`${sep}404.html`) && !path.endsWith("404.html") ? 404 : 200;
      try {
        const body = await readFile(file);
        response.writeHead(found, { "Content-Type": TYPES[extname(file)] ?? "application/octet-stream" });
        response.end(body);
      } catch {
        response.writeHead(404).end();
      }
    })();
  });
  await new Promise<void>((ready) => server.listen(0, "127.0.0.1", ready));
  const { port } = server.address() as AddressInfo;
  return {
    baseUrl: `http://127.0.0.1:${port}`,
    stop: () => new Promise((done) => server.close(() => done())),
  };
}
