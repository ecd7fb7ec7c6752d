// Loads a route the way its document would: reads the route's HTML and runs its module scripts, which
// register the page through mountPage. Modules already loaded (the frame, shared chunks) run only once.

/** The module scripts of a route document, as absolute addresses on this origin. */
export function moduleScriptsOf(html: string, documentUrl: string): string[] {
  const doc = new DOMParser().parseFromString(html, "text/html");
  const origin = new URL(documentUrl).origin;
  return Array.from(doc.querySelectorAll<HTMLScriptElement>('script[type="module"][src]'))
    .map((script) => new URL(script.getAttribute("src") ?? "", documentUrl))
    .filter((url) => url.origin === origin)
    .map((url) => url.href);
}

export async function loadRouteScripts(path: string): Promise<void> {
  const documentUrl = new URL(path, window.location.href).href;
  const response = await fetch(documentUrl, { credentials: "same-origin" });
  if (!response.ok) throw new Error(`route document ${path} answered ${response.status}`);
  const scripts = moduleScriptsOf(await response.text(), documentUrl);
  if (scripts.length === 0) throw new Error(`route document ${path} has no module script`);
  for (const src of scripts) await import(/* @vite-ignore */ src);
}
