// Book membership and world linking on the database branch, against the host's real SQLite: the same
// case table as the fallback store's unit test.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type { Database } from "@/data/database";
import { getAllCultures, saveCulture } from "@/data/stores/cultures";
import { getAllLocations, saveLocation } from "@/data/stores/locations";
import { saveNovel } from "@/data/stores/novels";
import { syncBookLink } from "@/data/stores/worldLinking";
import { LINK_CASES, MEMBERSHIP_CASES, runLinkCase, runMembershipCase } from "@/data/testing/worldCases";
import type { ServeInstance } from "../support/serve";
import { hostDatabase, recordBridgeCalls, startDataHost, stopDataHost } from "../data/dataHost";

let server: ServeInstance;
let db: Database;

beforeAll(async () => {
  server = await startDataHost();
  db = await hostDatabase(server);
});
afterAll(() => stopDataHost(server));
beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("membership (database)", () => {
  it.each(MEMBERSHIP_CASES)("$name", runMembershipCase);

  it("binds one numbered parameter per id and never writes an id into the statement", async () => {
    const recorder = recordBridgeCalls();
    await runMembershipCase(MEMBERSHIP_CASES[0]!);
    recorder.stop();
    const query = recorder.calls.find((call) => call.sql?.includes("json_each"));
    expect(query?.sql).toMatch(/novel_id IN \(\$1, \$2\)/);
    expect(query?.sql).not.toMatch(/IN \([^$)]*\d/);
  });
});

describe("linking and unlinking a book (database)", () => {
  it.each(LINK_CASES)("$name", runLinkCase);

  it("writes every table in one transaction: a table that refuses the write leaves all of them as they were", async () => {
    const a = await saveNovel({ title: "A" });
    const b = await saveNovel({ title: "B" });
    const place = await saveLocation(a.id, { name: "Faro" });
    const culture = await saveCulture(a.id, { name: "Clan" });
    await db.execute("CREATE TRIGGER refuse_culture_links BEFORE UPDATE OF secondary_novels ON cultures BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const recorder = recordBridgeCalls();
    try {
      await expect(syncBookLink({ worldNovelIds: [a.id], book: b.id, linked: true })).rejects.toThrow(/refused/);
    } finally {
      recorder.stop();
      await db.execute("DROP TRIGGER refuse_culture_links");
    }
    expect(recorder.calls.filter((call) => call.operation !== "select").map((call) => call.operation)).toEqual(["transaction"]);
    expect((await getAllLocations()).find((row) => row.id === place.id)?.secondary_novels ?? "[]").toBe("[]");
    expect((await getAllCultures()).find((row) => row.id === culture.id)?.secondary_novels ?? "[]").toBe("[]");
  });
});
