// @vitest-environment jsdom
import type { ComponentType } from "react";
import { describe, expect, it, vi } from "vitest";
import { addStylesheets, routeAssetsOf } from "./loadRouteDocument";
import { guardLeaving, navigate, PageRouter, setActiveRouter } from "./router";
import type { AppRoute } from "./routes";

/** A window whose address, history and document loads the test can see. */
function fakeWindow(start: string) {
  let url = new URL(start);
  const listeners: Array<() => void> = [];
  const assigned: string[] = [];
  const win = {
    get location() {
      return {
        href: url.href,
        pathname: url.pathname,
        search: url.search,
        hash: url.hash,
        assign: (to: string) => assigned.push(to),
        reload: () => assigned.push("reload"),
      };
    },
    history: {
      pushState: (_: unknown, __: string, to: string) => (url = new URL(to, url)),
      replaceState: (_: unknown, __: string, to: string) => (url = new URL(to, url)),
    },
    addEventListener: (_: string, listener: () => void) => listeners.push(listener),
    scrollTo: () => undefined,
  };
  return {
    win: win as unknown as Window,
    assigned,
    back: (to: string) => {
      url = new URL(to, url);
      listeners.forEach((l) => l());
    },
  };
}

const Start: ComponentType = () => null;
const Library: ComponentType = () => null;
const Editor: ComponentType = () => null;

function setUp(start = "http://127.0.0.1:4000/") {
  const { win, assigned, back } = fakeWindow(start);
  const pagesOfModules: Partial<Record<AppRoute, ComponentType>> = { "/novelas": Library, "/novelas/editor": Editor };
  const loaded: AppRoute[] = [];
  let router: PageRouter;
  const loadRoute = vi.fn(async (route: AppRoute) => {
    loaded.push(route);
    const Page = pagesOfModules[route];
    if (Page === undefined) throw new Error("no such module");
    router.registerPage(Page); // what the route's entry does through mountPage
  });
  router = new PageRouter(Start, loadRoute, win);
  return { router, win, assigned, back, loaded };
}

describe("page router", () => {
  it("starts on the document's route with its page", () => {
    const { router } = setUp("http://127.0.0.1:4000/novelas.html");
    expect(router.getState()).toMatchObject({ route: "/novelas", Page: Start, visit: 0 });
  });

  it("loads a route's module on its first visit only and keeps the query in the address", async () => {
    const { router, win, loaded } = setUp();
    await router.navigate("/novelas/editor?id=3");
    expect(router.getState()).toMatchObject({ route: "/novelas/editor", href: "/novelas/editor?id=3", Page: Editor, visit: 1 });
    expect(win.location.search).toBe("?id=3");
    await router.navigate("/");
    await router.navigate("/novelas/editor?id=4");
    expect(router.getState()).toMatchObject({ Page: Editor, href: "/novelas/editor?id=4", visit: 3 });
    expect(router.getState().Page).toBe(Editor);
    expect(loaded).toEqual(["/novelas/editor"]);
  });

  it("builds the page anew when moving to the address it already shows", async () => {
    const { router } = setUp();
    await router.navigate("/novelas");
    await router.navigate("/novelas");
    expect(router.getState().visit).toBe(2);
  });

  it("tells listeners of every move", async () => {
    const { router } = setUp();
    const listener = vi.fn();
    router.subscribe(listener);
    await router.navigate("/novelas");
    expect(listener).toHaveBeenCalledTimes(1);
  });

  it.each([
    { to: "https://example.org/", why: "another origin" },
    { to: "/desconocida", why: "no such route" },
    { to: "/settings", why: "a module that fails to load" },
  ])("loads $why as a new document", async ({ to }) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { router, assigned } = setUp();
    await router.navigate(to);
    expect(assigned).toEqual([to]);
    expect(router.getState().visit).toBe(0);
  });

  it("follows the browser's back and forward", async () => {
    const { router, back } = setUp();
    await router.navigate("/novelas");
    back("/");
    await vi.waitFor(() => expect(router.getState()).toMatchObject({ route: "/", Page: Start, visit: 2 }));
  });

  it("keeps navigations in order when they overlap", async () => {
    const { router } = setUp();
    const first = router.navigate("/novelas/editor?id=1");
    const second = router.navigate("/novelas");
    await Promise.all([first, second]);
    expect(router.getState()).toMatchObject({ route: "/novelas", Page: Library });
  });
});

describe("leaving a view with unsaved work", () => {
  it("holds a move until the guard proceeds, once; a guard taken away asks nothing", async () => {
    const { router } = setUp();
    setActiveRouter(router);
    try {
      const asked: Array<() => void> = [];
      const release = guardLeaving((proceed) => {
        asked.push(proceed);
        return true;
      });
      navigate("/novelas");
      await vi.waitFor(() => expect(asked).toHaveLength(1));
      expect(router.getState().route).toBe("/");
      asked[0]!();
      await vi.waitFor(() => expect(router.getState().route).toBe("/novelas"));
      // Proceeding took the guard away: the next move goes at once.
      navigate("/novelas/editor?id=2");
      await vi.waitFor(() => expect(router.getState().route).toBe("/novelas/editor"));
      expect(asked).toHaveLength(1);
      release();

      const letThrough = vi.fn(() => false);
      guardLeaving(letThrough)();
      navigate("/");
      await vi.waitFor(() => expect(router.getState().route).toBe("/"));
      expect(letThrough).not.toHaveBeenCalled();
    } finally {
      setActiveRouter(null);
    }
  });
});

describe("route documents", () => {
  it("gives the module scripts in order and the stylesheets, on this origin only", () => {
    const html = `<!doctype html><html><head>
      <script type="module" crossorigin src="/assets/mountPage-a.js"></script>
      <link rel="stylesheet" crossorigin href="/assets/mountPage-a.css">
      <script type="module" src="/assets/novelas-b.js"></script>
      <script type="module" src="https://example.org/evil.js"></script>
      <script src="/assets/classic.js"></script>
      <link rel="modulepreload" href="/assets/x.js">
      <link rel="stylesheet" href="/assets/novelas-editor-c.css">
      <link rel="stylesheet" href="https://example.org/evil.css">
      </head><body><div id="root"></div></body></html>`;
    expect(routeAssetsOf(html, "http://127.0.0.1:4000/novelas")).toEqual({
      scripts: ["http://127.0.0.1:4000/assets/mountPage-a.js", "http://127.0.0.1:4000/assets/novelas-b.js"],
      stylesheets: ["http://127.0.0.1:4000/assets/mountPage-a.css", "http://127.0.0.1:4000/assets/novelas-editor-c.css"],
    });
  });

  it("links only the stylesheets the document lacks and settles when each has loaded or failed", async () => {
    const doc = document.implementation.createHTMLDocument("page");
    const base = "http://127.0.0.1:4000/assets/";
    const shared = doc.createElement("link");
    shared.rel = "stylesheet";
    shared.href = `${base}mountPage-a.css`;
    doc.head.append(shared);
    let settled = false;
    const adding = addStylesheets([`${base}mountPage-a.css`, `${base}editor.css`, `${base}graph.css`], doc).then(() => {
      settled = true;
    });
    const links = Array.from(doc.querySelectorAll<HTMLLinkElement>('link[rel="stylesheet"]'), (link) => link.href);
    expect(links).toEqual([`${base}mountPage-a.css`, `${base}editor.css`, `${base}graph.css`]);
    const [, editor, graph] = Array.from(doc.querySelectorAll("link"));
    editor?.dispatchEvent(new Event("load"));
    await Promise.resolve();
    expect(settled).toBe(false);
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    graph?.dispatchEvent(new Event("error"));
    await adding;
    expect(settled).toBe(true);
    expect(logged).toHaveBeenCalledWith(`Stylesheet ${base}graph.css did not load`);
    logged.mockRestore();
  });
});
