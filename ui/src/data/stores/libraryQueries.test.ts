// The library's list query and the status-only writes, on the fallback store (the database branch runs
// end to end against serve mode in e2e/novels).
import { beforeEach, describe, expect, it } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { getChapterHeadings, getChapters, saveChapter, setChapterStatus } from "./chapters";
import { getNovel, getNovelsWithCounts, saveNovel, setNovelStatus } from "./novels";

beforeEach(() => fallbackStorage().clear());

describe("library list on the fallback store", () => {
  it("gives every novel with its chapter and word counts, highest id first", async () => {
    const first = await saveNovel({ title: "Primera" });
    const second = await saveNovel({ title: "Segunda" });
    await saveChapter(first.id, { title: "Uno", word_count: 120 });
    await saveChapter(first.id, { title: "Dos", word_count: 30 });
    await saveChapter(first.id, { title: "Sin cuenta" });

    const list = await getNovelsWithCounts();
    expect(list.map((n) => [n.title, n.chapter_count, n.total_word_count])).toEqual([
      ["Segunda", 0, 0],
      ["Primera", 3, 150],
    ]);
    expect(second.id).toBeGreaterThan(first.id);
  });

  it("sets a status and nothing else", async () => {
    const novel = await saveNovel({ title: "Archivable", description: "d" });
    await setNovelStatus(novel.id, "archived");
    expect(await getNovel(novel.id)).toMatchObject({ title: "Archivable", description: "d", status: "archived" });

    const chapter = await saveChapter(novel.id, { title: "C", content: "<p>a</p>", status: "published" });
    await setChapterStatus(novel.id, chapter.id, "archived");
    expect(await getChapters(novel.id)).toEqual([expect.objectContaining({ id: chapter.id, content: "<p>a</p>", status: "archived" })]);
  });

  it("lists chapter headings without their text", async () => {
    const novel = await saveNovel({ title: "Con texto" });
    await saveChapter(novel.id, { title: "Uno", content: "<p>mucho texto</p>", order_index: 1, word_count: 3 });
    const [heading] = await getChapterHeadings(novel.id);
    expect(heading).toMatchObject({ title: "Uno", order_index: 1, word_count: 3 });
    expect(heading).not.toHaveProperty("content");
  });
});
