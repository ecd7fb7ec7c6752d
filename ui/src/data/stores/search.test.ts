// Search on the fallback store (the same table runs on a real host's index in e2e/search).
import { beforeAll, describe, expect, it } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { marked, search, SEARCH_CASES, writeSearchLibrary } from "../testing/searchCases";
import { updateChapter } from "./chapters";
import { searchEverything } from "./search";

let library: { novelId: number; chapterId: number };

beforeAll(async () => {
  fallbackStorage().clear();
  library = await writeSearchLibrary();
});

describe("search on the fallback store", () => {
  it.each(SEARCH_CASES)("$rule", async ({ typed, found }) => {
    expect(await search(typed)).toEqual(found);
  });

  it("shows a chapter's text without tags or entities, the match marked, with its novel", async () => {
    const hit = (await searchEverything("dragones")).find((h) => h.kind === "chapters");
    expect(hit).toMatchObject({ kind: "chapters", id: library.chapterId, novelId: library.novelId, novelTitle: "Crónicas del Norte" });
    expect(marked(hit!.snippet)).toContain("Los [dragones] rugían & ardían.");
  });

  it("finds a word once the chapter holding it is written", async () => {
    expect(await search("quimera")).toEqual([]);
    await updateChapter(library.novelId, library.chapterId, { content: "<p>una quimera</p>" });
    expect(await search("quimera")).toEqual(["chapters:El despertar"]);
  });
});
