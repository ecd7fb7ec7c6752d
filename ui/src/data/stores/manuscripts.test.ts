// The import's store cases on the fallback store (the same table runs on the database in e2e/data).
import { beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { MANUSCRIPT_CASES, runManuscriptCase, runRefusedImport } from "../testing/manuscriptCases";
import { storeManuscript } from "./manuscripts";
import { getNovels } from "./novels";

// Every list an import could write: the novels and, for each novel and the missing one, its own lists.
const everything = async () => {
  const storage = fallbackStorage();
  const ids = [...(await getNovels()).map((novel) => novel.id), 999_999];
  const keys = ["novels", ...ids.flatMap((id) => ["chapters_", "characters_", "locations_", "notes_"].map((prefix) => prefix + String(id)))];
  return Object.fromEntries(keys.map((key) => [key, storage.getItem(key)]));
};

describe("storing an imported manuscript (fallback store)", () => {
  beforeEach(() => fallbackStorage().clear());

  it.each(MANUSCRIPT_CASES.map((c) => [c.name, c] as const))("%s", async (_name, testCase) => {
    await runManuscriptCase(testCase);
  });

  it("a refused import changes nothing", async () => {
    await runRefusedImport(everything);
  });

  it("a store that fills up midway keeps nothing of the import", async () => {
    const before = await everything();
    const storage = fallbackStorage();
    const setItem = storage.setItem.bind(storage);
    vi.spyOn(storage, "setItem").mockImplementation((key: string, value: string) => {
      if (key.startsWith("chapters_")) throw new DOMException("full", "QuotaExceededError");
      setItem(key, value);
    });
    await expect(storeManuscript({ target: { kind: "new", title: "Nueva", description: null }, chapters: [{ title: "Uno", content: "<p>a</p>", word_count: 1 }] })).rejects.toThrow();
    expect(await everything()).toEqual(before);
    expect(await getNovels()).toEqual([]);
  });
});
