// The interface's routes and how a location maps to one. Plain rules, no DOM.

export const APP_ROUTES = [
  "/",
  "/novelas",
  "/novela",
  "/novelas/editor",
  "/personajes",
  "/worldbuilding",
  "/settings",
] as const;

export type AppRoute = (typeof APP_ROUTES)[number];

/** The route of a path as the host may show it: "/novelas.html", "/novelas/", "/index.html" and so on. */
export function routeOfPath(pathname: string): AppRoute | null {
  let path = pathname.replace(/\/index\.html$/, "/").replace(/\.html$/, "");
  if (path.length > 1) path = path.replace(/\/+$/, "");
  if (path === "") path = "/";
  return (APP_ROUTES as readonly string[]).includes(path) ? (path as AppRoute) : null;
}

export interface Target {
  route: AppRoute;
  /** Path and query as they go in the address bar. */
  href: string;
}

/** Splits an in-app address ("/novelas/editor?id=3") into its route; null for anything outside the app. */
export function parseTarget(to: string, base = "http://app.invalid"): Target | null {
  let url: URL;
  try {
    url = new URL(to, base);
  } catch {
    return null;
  }
  if (url.origin !== new URL(base).origin) return null;
  const route = routeOfPath(url.pathname);
  return route === null ? null : { route, href: `${route}${url.search}${url.hash}` };
}
