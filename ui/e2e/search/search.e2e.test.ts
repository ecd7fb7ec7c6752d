// Search against a real host: the index kept by triggers through saves, deletes and a restore's rows,
// built once for a library that had none, and the header field opening a chapter at its match.
import { afterAll, beforeAll, describe, expect, it } from "vitest";
import { packBackup, type BackupDocument } from "@/data/backup/archive";
import { restoreDatabase } from "@/data/backup/backup";
import type { Database } from "@/data/database";
import { getDb, resetDbForTests } from "@/data/getDb";
import { indexBuild, onIndexBuild } from "@/data/search/buildProgress";
import { writeChapterFields } from "@/data/stores/chapters";
import { searchEverything } from "@/data/stores/search";
import { saveTimelineEvent } from "@/data/stores/timelineEvents";
import { searchIndexIsCurrent, setUpSearchIndex } from "@/data/search/indexSetup";
import { marked, removeSearchIndex, schemaNames, search, SEARCH_CASES, writeSearchLibrary } from "@/data/testing/searchCases";
import { recordBridgeCalls } from "../data/dataHost";
import { startHostSession, type HostSession } from "../novels/session";

let session: HostSession;
let library: { novelId: number; chapterId: number };
let db: Database;

beforeAll(async () => {
  session = await startHostSession();
  library = await writeSearchLibrary();
  const opened = await getDb();
  if (opened === null) throw new Error(session.serve.stderr());
  db = opened;
});
afterAll(async () => {
  await session?.close();
});

describe("the index on a real host", () => {
  it.each(SEARCH_CASES)("$rule", async ({ typed, found }) => {
    expect(await search(typed)).toEqual(found);
  });

  it("shows a chapter's text without tags or entities, the match marked, with its novel", async () => {
    const hit = (await searchEverything("dragones")).find((h) => h.kind === "chapters");
    expect(hit).toMatchObject({ id: library.chapterId, novelId: library.novelId, novelTitle: "Crónicas del Norte" });
    expect(marked(hit!.snippet)).toContain("Los [dragones] rugían & ardían.");
  });

  it("finds a word typed into a chapter once the editor's save has written it, and no longer the words it replaced", async () => {
    const content = "<p><strong>Íñigo</strong> desenvainó la espada rota.</p><p>Una quimera cruzó el cielo.</p>";
    await writeChapterFields(library.novelId, library.chapterId, { content, word_count: 11 });
    expect(await search("quimera")).toEqual(["chapters:El despertar"]);
    expect(await search("rugian")).toEqual([]);
  });

  it("is right after a backup is restored", async () => {
    const document: BackupDocument = {
      version: "1.0",
      timestamp: "2025-06-01T12:00:00.000Z",
      novels: await db.select("SELECT * FROM novels"),
      chapters: await db.select("SELECT * FROM chapters"),
      characters: await db.select("SELECT * FROM characters"),
      locations: await db.select("SELECT * FROM locations"),
    };
    // Words that are not in the archive must be gone after the restore.
    await writeChapterFields(library.novelId, library.chapterId, { content: "<p>un basilisco</p>", word_count: 2 });
    expect(await restoreDatabase(packBackup(document))).toBe(true);
    expect(await search("basilisco")).toEqual([]);
    expect(await search("inigo quimera")).toEqual(["chapters:El despertar"]);
    expect(await search("inigo")).toEqual(["chapters:El despertar", "characters:[Íñigo] Montoya"]);
    expect(await search("drag")).toEqual(["novels:Crónicas del Norte"]);
    expect(await search("guarida")).toEqual(["locations:Torre del Mar"]);
  });

  it("builds the index once, with its progress, for a library that has none", async () => {
    await removeSearchIndex(db);

    const seen: number[] = [];
    const stop = onIndexBuild(() => {
      const build = indexBuild();
      if (build.state === "building") seen.push(build.done / build.total);
    });
    resetDbForTests();
    db = (await getDb())!;
    stop();
    expect(seen[0]).toBe(0);
    expect(seen.at(-1)).toBe(1);
    expect(indexBuild()).toEqual({ state: "idle" });
    expect(await search("inigo")).toEqual(["chapters:El despertar", "characters:[Íñigo] Montoya"]);

    const recorder = recordBridgeCalls();
    try {
      resetDbForTests();
      db = (await getDb())!;
    } finally {
      recorder.stop();
    }
    expect(recorder.calls.filter((call) => call.sql?.includes("search_index"))).toEqual([]);
  });

  it("comes out whole when two set-ups build it at once beside a save", async () => {
    await removeSearchIndex(db);
    const names = await schemaNames(db);
    const content = "<p>Íñigo y la mantícora</p>";
    await Promise.all([
      setUpSearchIndex(db, names),
      setUpSearchIndex(db, names),
      writeChapterFields(library.novelId, library.chapterId, { content, word_count: 4 }),
    ]);
    expect(searchIndexIsCurrent(await schemaNames(db))).toBe(true);
    expect(await search("manticora")).toEqual(["chapters:El despertar"]);
    expect(await search("inigo")).toEqual(["chapters:El despertar", "characters:[Íñigo] Montoya"]);
  });
});

describe("the header's search field", () => {
  it("finds a character's name typed without accents and opens the chapter with the match selected", async () => {
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas`);
    await page.getByRole("heading", { name: "Crónicas del Norte" }).waitFor();
    await page.keyboard.press("Control+k");
    await page.keyboard.type("inigo");
    const results = page.getByTestId("search-results");
    await results.getByRole("region", { name: "Personajes" }).getByText("Montoya").waitFor();
    const chapter = results.getByRole("region", { name: "Capítulos" }).getByRole("option");
    expect(await chapter.locator("mark").first().textContent()).toBe("Íñigo");
    await chapter.click();

    await page.locator(".ProseMirror").waitFor();
    await page.waitForFunction(() => window.getSelection()?.toString() === "Íñigo");
    expect(await page.locator(".ProseMirror").evaluate((element) => element.contains(document.activeElement))).toBe(true);
  });

  it("opens an encyclopedia entity's sheet from its result", async () => {
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas`);
    await page.getByRole("combobox", { name: "Buscar" }).fill("guarida");
    await page.getByTestId("search-results").getByRole("region", { name: "Ubicaciones" }).getByRole("option").click();
    await page.waitForURL(/\/worldbuilding\?/);
    await page.waitForFunction(() => [...document.querySelectorAll("input")].some((input) => input.value === "Torre del Mar"));
  });

  it("opens a chronology event from its result, marked and in view in a long timeline", async () => {
    for (let year = 0; year < 40; year++) {
      await saveTimelineEvent(library.novelId, { title: `Año ${year} del reino`, metadata: JSON.stringify({ sort_date: year }) });
    }
    await saveTimelineEvent(library.novelId, { title: "Eclipse carmesí", metadata: JSON.stringify({ sort_date: 100 }) });
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas`);
    await page.getByRole("combobox", { name: "Buscar" }).fill("carmesi");
    await page.getByTestId("search-results").getByRole("region", { name: "Cronología" }).getByRole("option").click();
    await page.waitForURL(/categoria=history/);
    const dialog = page.getByRole("dialog", { name: "Registrar Hito Cronológico" });
    await page.waitForFunction(() => [...document.querySelectorAll("[role=dialog] input")].some((input) => (input as HTMLInputElement).value === "Eclipse carmesí"));
    await dialog.getByRole("button", { name: "Cerrar" }).click();

    const entry = page.getByTestId("timeline-entry").filter({ has: page.getByRole("heading", { name: "Eclipse carmesí" }) });
    expect(await entry.getAttribute("aria-current")).toBe("true");
    expect(await page.locator("[data-testid=timeline-entry][aria-current]").count()).toBe(1);
    await page.waitForFunction(() => {
      const box = document.querySelector("[data-testid=timeline-entry][aria-current]")!.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight;
    });
  });

  it("leaves with Escape, and says when nothing matches", async () => {
    const { page, baseUrl } = session;
    await page.goto(`${baseUrl}/novelas`);
    const field = page.getByRole("combobox", { name: "Buscar" });
    await field.fill('NEAR("');
    await page.getByText("Sin resultados para «NEAR(\"»").waitFor();
    await page.keyboard.press("Escape");
    expect(await field.inputValue()).toBe("");
    expect(await page.getByTestId("search-results").count()).toBe(0);
  });
});
