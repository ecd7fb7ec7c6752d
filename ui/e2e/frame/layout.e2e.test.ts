// Every route in the main layout, and moving between them without a new document.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { isSameDocument, markDocument, startFrameSession, type FrameSession } from "./frameSession";

let session: FrameSession;

beforeAll(async () => {
  session = await startFrameSession();
  await session.openApp();
});
afterAll(() => session?.close());

const ROUTES = [
  { path: "/", active: "Dashboard" },
  { path: "/novelas", active: "Mis Novelas" },
  { path: "/novela?id=1", active: null },
  { path: "/novelas/editor?id=1", active: "Mis Novelas" },
  { path: "/personajes", active: "Personajes" },
  { path: "/worldbuilding", active: "Worldbuilding" },
  { path: "/settings", active: "Ajustes" },
];

const activeItems = () =>
  session.page.locator('nav a[aria-current="page"]').evaluateAll((links) => links.map((a) => a.getAttribute("aria-label")));

describe("main layout", () => {
  it.each(ROUTES)("$path opens in the layout with $active lit", async ({ path, active }) => {
    const { page } = session;
    await page.goto(session.serve.baseUrl + path);
    await page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
    expect(await page.getByRole("button", { name: "Nuevo Proyecto" }).count()).toBe(1);
    expect(await page.getByPlaceholder("Buscar en tus historias...").count()).toBe(1);
    expect(await activeItems()).toEqual(active === null ? [] : [active]);
  });

  it("moves through the side navigation without loading a new document", async () => {
    const { page } = session;
    await page.goto(session.serve.baseUrl + "/");
    await page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
    await markDocument(page);
    for (const { label, path } of [
      { label: "Worldbuilding", path: "/worldbuilding" },
      { label: "Ajustes", path: "/settings" },
      { label: "Mis Novelas", path: "/novelas" },
      { label: "Dashboard", path: "/" },
    ]) {
      await page.getByRole("link", { name: label }).click();
      await page.waitForURL((url) => url.pathname === path);
      await expect.poll(activeItems).toEqual([label]);
    }
    await page.goBack();
    await page.waitForURL((url) => url.pathname === "/novelas");
    await expect.poll(activeItems).toEqual(["Mis Novelas"]);
    expect(await isSameDocument(page)).toBe(true);
  });

  it("brings a route's own stylesheets along when it moves without a new document", async () => {
    const { page } = session;
    await page.goto(session.serve.baseUrl + "/");
    await page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
    await markDocument(page);
    const loadedSheets = () => page.evaluate(() => Array.from(document.styleSheets, (sheet) => sheet.href).filter((href) => href !== null));
    const startSheets = await loadedSheets();
    // The editor's sheet comes with the editor's own code when a chapter opens; the editor tests check it.
    const path = "/worldbuilding";
    const own = await page.evaluate(async (target) => {
      const html = await (await fetch(target)).text();
      const links = new DOMParser().parseFromString(html, "text/html").querySelectorAll("link[rel=stylesheet]");
      return Array.from(links, (link) => new URL(link.getAttribute("href") ?? "", location.href).href);
    }, path);
    // The route links a sheet the start page does not (the graph's styles).
    expect(own.filter((href) => !startSheets.includes(href)).length).toBeGreaterThan(0);
    await page.evaluate((target) => {
      history.pushState(null, "", target);
      dispatchEvent(new PopStateEvent("popstate"));
    }, path);
    await expect.poll(loadedSheets).toEqual(expect.arrayContaining(own));
    expect(await isSameDocument(page)).toBe(true);
  });

  it("shows the host's version with the release-candidate mark", async () => {
    await session.page.getByText("Inkwarden - v1.0.3-rc1").waitFor();
  });
});
