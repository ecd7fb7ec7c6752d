// The once-per-session release check in Chromium. The page asks the release API at its build-time address;
// the browser's request is answered from a local server on 127.0.0.1 that speaks GitHub's format.
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { RELEASE_SETTINGS } from "@/frame/buildSettings";
import { latestReleaseUrl } from "@/frame/notifications/releaseCheck";
import { isSameDocument, markDocument, startFrameSession, type FrameSession } from "./frameSession";

let session: FrameSession;
let github: Server;
let githubBase = "";
const asked: string[] = [];
let latestTag = "v1.1.0";

beforeAll(async () => {
  github = createServer((req, res) => {
    asked.push(`${req.method} ${req.url} ${req.headers.accept}`);
    res.writeHead(200, { "Content-Type": "application/json; charset=utf-8", "Access-Control-Allow-Origin": "*" });
    res.end(JSON.stringify({ tag_name: latestTag, name: latestTag, draft: false, prerelease: false }));
  });
  await new Promise<void>((resolve) => github.listen(0, "127.0.0.1", resolve));
  githubBase = `http://127.0.0.1:${(github.address() as AddressInfo).port}`;

  session = await startFrameSession();
  const releaseUrl = latestReleaseUrl(RELEASE_SETTINGS);
  await session.browser.context.route(releaseUrl, async (route) => {
    const request = route.request();
    const answer = await fetch(githubBase + new URL(releaseUrl).pathname, { headers: request.headers() });
    await route.fulfill({ status: answer.status, headers: Object.fromEntries(answer.headers), body: await answer.text() });
  });
});

afterAll(async () => {
  await session?.close();
  await new Promise<void>((resolve) => github?.close(() => resolve()));
});

const titles = () =>
  session.page.getByRole("region", { name: "Notificaciones" }).locator("li p.truncate").allTextContents();

describe("release check", () => {
  it("adds the update first and the synchronisation after it, so the newest-first list shows the latter on top", async () => {
    const { page } = session;
    await session.openApp();
    await expect.poll(() => page.getByTestId("unread-dot").count()).toBe(1);
    await page.getByRole("button", { name: "Notificaciones" }).click();
    expect(await titles()).toEqual(["Sincronización Activa", "Nueva Versión Disponible"]);
    const panel = page.getByRole("region", { name: "Notificaciones" });
    expect(await panel.getByText("La versión 1.1.0 ya está disponible con nuevas mejoras y características.").count()).toBe(1);
    expect(await panel.getByRole("button", { name: "Descargar Actualización →" }).count()).toBe(1);
    expect(asked).toEqual([`GET /repos/${RELEASE_SETTINGS.owner}/${RELEASE_SETTINGS.repo}/releases/latest application/vnd.github.v3+json`]);
  });

  it("keeps the notifications when moving between pages and does not ask again", async () => {
    const { page } = session;
    await markDocument(page);
    await page.getByRole("link", { name: "Personajes" }).click();
    await page.waitForURL((url) => url.pathname === "/personajes");
    expect(await isSameDocument(page)).toBe(true);
    await page.getByRole("button", { name: "Notificaciones" }).click();
    expect(await titles()).toEqual(["Sincronización Activa", "Nueva Versión Disponible"]);
    expect(asked).toHaveLength(1);
  });

  it("asks once per session: a reload of the interface adds nothing", async () => {
    const { page } = session;
    latestTag = "v9.9.9";
    await page.reload();
    await page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
    await page.getByRole("button", { name: "Notificaciones" }).click();
    await page.getByText("No hay novedades").waitFor();
    expect(asked).toHaveLength(1);
    expect(await page.evaluate(() => sessionStorage.getItem("system_notifications_shown"))).toBe("true");
  });
});
