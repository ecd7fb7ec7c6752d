// Book membership and world linking on the fallback store (the same cases run on the database end to end).
import { afterEach, beforeEach, describe, it, expect, vi } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { LINK_CASES, MEMBERSHIP_CASES, runLinkCase, runMembershipCase } from "../testing/worldCases";
import { saveNovel } from "./novels";
import { getAllFactions, saveFaction } from "./factions";
import { getAllLocations, saveLocation } from "./locations";
import { syncBookLink } from "./worldLinking";

let errors: { mock: { calls: unknown[][] } };
beforeEach(() => {
  fallbackStorage().clear();
  errors = vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("membership (fallback store)", () => {
  it.each(MEMBERSHIP_CASES)("$name", runMembershipCase);
});

describe("linking and unlinking a book (fallback store)", () => {
  it.each(LINK_CASES)("$name", runLinkCase);

  it("a write that fails leaves every list as it was and reaches the caller", async () => {
    const a = await saveNovel({ title: "A" });
    const b = await saveNovel({ title: "B" });
    await saveLocation(a.id, { name: "Faro" });
    await saveFaction(a.id, { name: "Gremio" });
    const storage = fallbackStorage();
    const write = storage.setItem.bind(storage);
    vi.spyOn(storage, "setItem").mockImplementation((key, value) => {
      if (key.startsWith("factions_")) throw new Error("quota exceeded");
      write(key, value);
    });

    await expect(syncBookLink({ worldNovelIds: [a.id], book: b.id, linked: true })).rejects.toThrow("quota exceeded");

    expect((await getAllLocations())[0]?.secondary_novels ?? "[]").toBe("[]");
    expect((await getAllFactions())[0]?.secondary_novels ?? "[]").toBe("[]");
  });
});
