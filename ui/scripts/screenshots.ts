// `make screenshots`: serve mode on a small seeded library in a temporary HOME, and a PNG of every route
// and of each shared dialog, taken by headless Chromium into screenshots/ at the repository root; then
// the real window on the same library (under the virtual display `make` provides), so a difference
// between the two is seen.
import { mkdir, rm, writeFile } from "node:fs/promises";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import type { Page } from "playwright-core";
import { resetDbForTests } from "@/data/getDb";
import { RELEASE_SETTINGS } from "@/frame/buildSettings";
import { latestReleaseUrl } from "@/frame/notifications/releaseCheck";
import { saveCharacter } from "@/data/stores/characters";
import { saveChapter } from "@/data/stores/chapters";
import { saveNovel } from "@/data/stores/novels";
import { updateSettings } from "@/data/stores/settings";
import { trackWritingActivity } from "@/data/stores/writingStats";
import { useBridgeTransport } from "@/host/bridge";
import { openBrowser } from "../e2e/support/browser";
import { homeEnvironment, inkwardenBinary, makeTemporaryHome, startServe } from "../e2e/support/serve";
import { until, waitForPage } from "../e2e/window/waiting";
import { startDriver } from "../e2e/window/webdriver";

const OUT = resolve(fileURLToPath(new URL("../..", import.meta.url)), "screenshots");
const VIEWPORT = { width: 1280, height: 800 };

const ROUTES = [
  { name: "dashboard", path: "/" },
  { name: "novelas", path: "/novelas" },
  { name: "novela", path: "/novela?id=1" },
  { name: "novelas-editor", path: "/novelas/editor?id=1" },
  { name: "personajes", path: "/personajes" },
  { name: "worldbuilding", path: "/worldbuilding" },
  { name: "settings", path: "/settings" },
];

/** A small library written through the data modules, as the interface itself would. */
async function seedLibrary(): Promise<void> {
  await updateSettings({ name: "Lucía Ferrán", alias: "@lucia.escribe", daily_goal: 800 });
  const first = await saveNovel({
    title: "El Despertar de la Magia",
    description: "Una aprendiz de cartógrafa descubre que los mapas que dibuja cambian el mundo.",
    categories: ["Fantasía", "Misterio"],
    tags: ["magia", "cartografía"],
    saga: "Crónicas de Ámbar",
  });
  await saveNovel({
    title: "La Segunda Luna",
    description: "El reino se prepara para un eclipse que no debería existir.",
    categories: ["Fantasía"],
    tags: ["eclipse"],
    saga: "Crónicas de Ámbar",
  });
  await saveNovel({
    title: "Estática",
    description: "Una ingeniera de radio escucha voces en una frecuencia muerta.",
    categories: ["Ciencia Ficción", "Terror"],
    tags: ["radio"],
    saga: null,
  });
  const chapters = [
    ["El mapa en blanco", "<p>La tinta aún estaba fresca cuando el río cambió de curso.</p>"],
    ["Tinta y ceniza", "<p>Nadie en Vaelmar recordaba un invierno tan largo.</p>"],
    ["La brújula rota", "<p>La aguja señalaba siempre hacia ella.</p>"],
  ];
  for (const [index, [title, content]] of chapters.entries()) {
    await saveChapter(first.id, { title, content, order_index: index + 1, word_count: 1200 + index * 350 });
  }
  const cast: Array<[string, string]> = [
    ["Elara Venn", "Protagonista"],
    ["Maestro Oren", "Mentor"],
    ["Kael Dorn", "Antagonista"],
  ];
  for (const [name, role] of cast) {
    await saveCharacter(first.id, { name, role, description: `${name}, ${role.toLowerCase()} de la historia.` });
  }
  await trackWritingActivity(650);
}

async function waitForFrame(page: Page): Promise<void> {
  await page.getByRole("complementary", { name: "Navegación principal" }).waitFor();
  // Let the page read its data and the fonts settle before the picture is taken.
  await page.waitForLoadState("networkidle");
  await page.evaluate(() => document.fonts.ready.then(() => undefined));
}

/**
 * Finds the modal manager that the frame's React tree provides, from the header's fiber upwards, and
 * opens a dialog with it. Plain text, so the script runner adds no helpers of its own to the page's code.
 */
const OPEN_DIALOG_IN_PAGE = `(which) => {
  const header = document.querySelector("header");
  const key = header && Object.keys(header).find((k) => k.startsWith("__reactFiber$"));
  let fiber = key ? header[key] : null;
  while (fiber && typeof fiber.memoizedProps?.value?.openConfirmation !== "function") fiber = fiber.return;
  const modals = fiber?.memoizedProps?.value;
  if (!modals) throw new Error("no modal manager in the page");
  const nothing = () => undefined;
  if (which === "confirmation") {
    modals.openConfirmation({
      title: "¿Eliminar capítulo?",
      message: "El capítulo «La brújula rota» y sus versiones se borrarán para siempre.",
      confirmText: "Eliminar",
      onConfirm: nothing,
    });
  } else if (which === "prompt") {
    modals.openPrompt({
      title: "Nueva conexión",
      description: "Describe la relación entre los dos elementos.",
      placeholder: "Ej: Aliados, Rivales...",
      defaultValue: "Aliados",
      showColorOptions: true,
      onConfirm: nothing,
    });
  } else {
    modals.openDailyGoalModal(1000, nothing);
  }
}`;

async function openDialog(page: Page, which: "confirmation" | "prompt" | "dailyGoal"): Promise<void> {
  await page.evaluate(`(${OPEN_DIALOG_IN_PAGE})(${JSON.stringify(which)})`);
  await page.getByRole("dialog").waitFor();
  await page.waitForTimeout(400);
}

async function closeDialog(page: Page): Promise<void> {
  await page.getByRole("dialog").getByRole("button", { name: "Cancelar" }).click();
  await page.getByRole("dialog").waitFor({ state: "detached" });
}

const WINDOW_START = "inkwarden://localhost/";

/** A manuscript for the import dialog's pictures: a title, chapters, and a table, a note and a picture to simplify. */
const IMPORT_SAMPLE = `<!doctype html><html><head><meta charset="utf-8"><title>La Tercera Marea</title></head><body>
<h1>La Tercera Marea</h1>
${["El faro apagado", "Sal en las heridas", "La carta de Ismael", "Mareas vivas", "El puerto vacío", "Lo que trajo el agua", "Epílogo"]
  .map((title, i) => `<h2>${title}</h2><p>—¿Quién encendió el faro? —preguntó Nerea, y nadie le respondió.${i === 1 ? '<sup><a href="#fn1" id="r1">1</a></sup>' : ""}</p><p>La marea subió «como cada noche», pero esa vez trajo <em>algo más</em>.</p>`)
  .join("\n")}
<table><tr><td>Marea</td><td>Hora</td></tr><tr><td>Alta</td><td>03:12</td></tr></table>
<img src="mapa.png" alt="Mapa">
<ol><li id="fn1">Ismael nunca supo escribir.</li></ol>
</body></html>`;

async function writeImportSample(home: string): Promise<string> {
  const file = join(home, "La Tercera Marea.html");
  await writeFile(file, IMPORT_SAMPLE);
  return file;
}

/** The real window on the library in `home`: the start page, the library, the workspace and the chapter editor. */
async function shootWindow(home: string): Promise<void> {
  const driver = await startDriver({ ...process.env, ...homeEnvironment(home), INKWARDEN_AUTOMATION: "1" });
  try {
    const session = await driver.newSession({
      browserName: "Inkwarden",
      "webkitgtk:browserOptions": { binary: inkwardenBinary(), args: [] },
    });
    await session.setScriptTimeout(30_000);
    const settled = async (url: string) => {
      await waitForPage(session, url);
      await until(
        () => session.executeAsync<boolean>(`const done = arguments[0]; document.fonts.ready.then(() => done(!!document.querySelector("nav, aside, [data-testid=chapter-editor]")));`),
        (ready) => ready,
        `${url} drawn`,
      );
      await new Promise((resolve) => setTimeout(resolve, 800));
    };
    const shoot = async (name: string) => {
      const file = join(OUT, `window-${name}.png`);
      // WebKitGTK's screenshot waits for the page's next drawn frame, and a page left idle for a moment may
      // draw none: the command then never answers. A few frames of an invisible change keep it drawing.
      await session.execute(`const until = performance.now() + 3000;
        const tick = () => { document.body.style.opacity = document.body.style.opacity === "0.999" ? "1" : "0.999"; if (performance.now() < until) requestAnimationFrame(tick); else document.body.style.opacity = ""; };
        requestAnimationFrame(tick);`);
      await writeFile(file, await session.screenshot());
      console.log(`screenshot ${file}`);
    };
    await settled(WINDOW_START);
    await shoot("dashboard");
    for (const [name, path] of [
      ["novelas", "novelas"],
      ["novelas-editor", "novelas/editor?id=1"],
    ]) {
      await session.navigate(WINDOW_START + path);
      await settled(WINDOW_START + path);
      await shoot(name);
    }
    // The chapter list's header, with its "Importar Manuscrito".
    await session.execute(`[...document.querySelectorAll("h2")].find((h) => h.textContent === "Lista de Capítulos")?.scrollIntoView({ block: "center" });`);
    await new Promise((resolve) => setTimeout(resolve, 500));
    await shoot("chapter-list");
    // "Importar Manuscrito" in the window: the dialog, then the preview of a file set on its own file field
    // (WebDriver sets the files the system's chooser would give), at 800×600 and at 1280×800.
    await session.navigate(WINDOW_START + "novelas");
    await settled(WINDOW_START + "novelas");
    await session.execute(`[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Importar Manuscrito").click();`);
    await until(() => session.execute<boolean>(`return !!document.querySelector("[data-testid=import-file]");`), (open) => open, "import dialog");
    await new Promise((resolve) => setTimeout(resolve, 600));
    await shoot("import-choose");
    await session.typeInto(await session.findElement("[data-testid=import-file]"), await writeImportSample(home));
    await until(() => session.execute<boolean>(`return !!document.querySelector("[data-testid=import-totals]");`), (shown) => shown, "import preview");
    await new Promise((resolve) => setTimeout(resolve, 600));
    await shoot("import-preview-800x600");
    const before = await session.windowRect();
    await session.setWindowRect({ width: 1280, height: 800 });
    await new Promise((resolve) => setTimeout(resolve, 800));
    await shoot("import-preview-1280x800");
    await session.setWindowRect({ width: before.width, height: before.height });
    await session.navigate(WINDOW_START + "novelas/editor?id=1");
    await settled(WINDOW_START + "novelas/editor?id=1");
    await session.execute(`document.querySelector("[data-testid=chapter-card]").click();`);
    await until(() => session.execute<boolean>(`return !!document.querySelector(".ProseMirror");`), (open) => open, "chapter editor");
    await new Promise((resolve) => setTimeout(resolve, 800));
    await shoot("chapter-editor");
    // The program may already be gone when the session ends; the driver is stopped either way.
    await session.end().catch(() => {});
  } finally {
    await driver.stop();
  }
}

async function main(): Promise<void> {
  await mkdir(OUT, { recursive: true });
  const { home } = await makeTemporaryHome();
  try {
    await shootServe(home);
    await shootWindow(home);
  } finally {
    await rm(home, { recursive: true, force: true });
  }
}

async function shootServe(home: string): Promise<void> {
  const serve = await startServe({ home });
  const browser = await openBrowser().catch(async (error: unknown) => {
    await serve.stop();
    throw error;
  });
  try {
    const { page, context } = browser;
    await context.route((url) => url.hostname !== "127.0.0.1", (route) => route.abort("blockedbyclient"));
    // The release API answers as GitHub would, with a newer release, so the notification centre has news.
    await context.route(latestReleaseUrl(RELEASE_SETTINGS), (route) =>
      route.fulfill({
        status: 200,
        headers: { "Access-Control-Allow-Origin": "*" },
        contentType: "application/json",
        body: JSON.stringify({ tag_name: "v1.1.0", name: "Inkwarden 1.1.0" }),
      }),
    );
    await page.setViewportSize(VIEWPORT);
    await page.goto(serve.url);
    await waitForFrame(page);

    useBridgeTransport({ baseUrl: serve.baseUrl, headers: serve.bridgeHeaders });
    resetDbForTests();
    await seedLibrary();

    const shoot = async (name: string) => {
      const file = join(OUT, `${name}.png`);
      await page.screenshot({ path: file });
      console.log(`screenshot ${file}`);
    };

    for (const { name, path } of ROUTES) {
      await page.goto(serve.baseUrl + path);
      await waitForFrame(page);
      await shoot(`route-${name}`);
    }

    // The header's search: results as typed, then a chapter opened at its match.
    await page.goto(serve.baseUrl + "/novelas");
    await waitForFrame(page);
    await page.keyboard.press("Control+k");
    await page.keyboard.type("tinta");
    await page.getByTestId("search-results").getByRole("option").first().waitFor();
    await shoot("search-results");
    await page.getByTestId("search-results").getByRole("option").filter({ hasText: "El mapa en blanco" }).click();
    await page.waitForFunction(() => window.getSelection()?.toString().toLowerCase() === "tinta");
    await page.waitForTimeout(400);
    await shoot("search-opened-chapter");

    await page.goto(serve.baseUrl + "/");
    await waitForFrame(page);
    await page.getByRole("button", { name: "Nuevo Proyecto" }).click();
    await page.getByRole("dialog").waitFor();
    await page.getByLabel("Título de la Obra").fill("La Tercera Marea");
    await page.getByRole("button", { name: "Fantasía" }).click();
    await page.getByRole("dialog").evaluate((card) => card.scrollTo(0, 0));
    await page.waitForTimeout(400);
    await shoot("dialog-novel");
    await page.getByRole("switch", { name: "¿Es parte de una saga?" }).click();
    await page.getByLabel("Nombre de la saga").click();
    await page.waitForTimeout(400);
    await shoot("dialog-novel-sagas");
    await closeDialog(page);

    for (const [dialog, file] of [
      ["confirmation", "dialog-confirmation"],
      ["prompt", "dialog-prompt"],
      ["dailyGoal", "dialog-daily-goal"],
    ] as const) {
      await openDialog(page, dialog);
      await shoot(file);
      await closeDialog(page);
    }

    // Notifications live in the document; the release check runs once per session, so start it anew.
    await page.evaluate(() => sessionStorage.clear());
    await page.goto(serve.baseUrl + "/");
    await waitForFrame(page);
    await page.getByTestId("unread-dot").waitFor();
    await page.getByRole("button", { name: "Notificaciones" }).click();
    await page.waitForTimeout(400);
    await shoot("notification-centre");

    await page.goto(serve.baseUrl + "/novelas");
    await waitForFrame(page);
    await page.getByRole("button", { name: "Importar Manuscrito" }).click();
    await page.getByRole("button", { name: "Elegir archivo" }).waitFor();
    await page.waitForTimeout(400);
    await shoot("dialog-import");
    await page.getByTestId("import-file").setInputFiles(await writeImportSample(home));
    await page.getByTestId("import-totals").waitFor();
    await page.waitForTimeout(400);
    await shoot("dialog-import-preview");
  } finally {
    useBridgeTransport(null);
    await browser.close();
    await serve.stop();
  }
}

main().catch((error: unknown) => {
  console.error("screenshots failed:", error);
  process.exitCode = 1;
});
