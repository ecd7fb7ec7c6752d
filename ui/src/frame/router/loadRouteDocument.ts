// Loads a route the way its document would: reads the route's HTML, adds the stylesheets it links (the
// editor's typography, the graph's styles) and runs its module scripts, which register the page through
// mountPage. Stylesheets and modules already in this document (the frame, shared chunks) load only once.

export interface RouteAssets {
  /** Module scripts, in document order. */
  scripts: string[];
  stylesheets: string[];
}

/** The module scripts and stylesheets of a route document, as absolute addresses on this origin. */
export function routeAssetsOf(html: string, documentUrl: string): RouteAssets {
  const doc = new DOMParser().parseFromString(html, "text/html");
  const origin = new URL(documentUrl).origin;
  const onThisOrigin = (elements: Iterable<Element>, attribute: string) =>
    Array.from(elements)
      .map((element) => new URL(element.getAttribute(attribute) ?? "", documentUrl))
      .filter((url) => url.origin === origin)
      .map((url) => url.href);
  return {
    scripts: onThisOrigin(doc.querySelectorAll('script[type="module"][src]'), "src"),
    stylesheets: onThisOrigin(doc.querySelectorAll('link[rel="stylesheet"][href]'), "href"),
  };
}

/**
 * Links the stylesheets this document lacks and settles once each has loaded or failed, so the page is not
 * shown unstyled. A sheet that fails to load leaves the page usable, so it does not stop the move.
 */
export function addStylesheets(hrefs: readonly string[], doc: Document = document): Promise<void> {
  const present = new Set(Array.from(doc.querySelectorAll<HTMLLinkElement>('link[rel="stylesheet"]'), (link) => link.href));
  const loads = hrefs
    .filter((href) => !present.has(href))
    .map((href) => {
      const link = doc.createElement("link");
      link.rel = "stylesheet";
      link.href = href;
      const settled = new Promise<void>((resolve) => {
        link.addEventListener("load", () => resolve(), { once: true });
        link.addEventListener("error", () => {
          console.error(`Stylesheet ${href} did not load`);
          resolve();
        }, { once: true });
      });
      doc.head.append(link);
      return settled;
    });
  return Promise.all(loads).then(() => undefined);
}

export async function loadRouteDocument(path: string): Promise<void> {
  const documentUrl = new URL(path, window.location.href).href;
  const response = await fetch(documentUrl, { credentials: "same-origin" });
  if (!response.ok) throw new Error(`route document ${path} answered ${response.status}`);
  const { scripts, stylesheets } = routeAssetsOf(await response.text(), documentUrl);
  if (scripts.length === 0) throw new Error(`route document ${path} has no module script`);
  const styled = addStylesheets(stylesheets);
  for (const src of scripts) await import(/* @vite-ignore */ src);
  await styled;
}
