// The import's store cases on the database branch: the table the unit test runs on the fallback store,
// here in one transaction against the host's SQLite.
import { afterAll, beforeAll, beforeEach, describe, it } from "vitest";
import type { Database } from "@/data/database";
import { MANUSCRIPT_CASES, runManuscriptCase, runRefusedImport } from "@/data/testing/manuscriptCases";
import type { ServeInstance } from "../support/serve";
import { hostDatabase, startDataHost, stopDataHost } from "./dataHost";

describe("storing an imported manuscript (database)", () => {
  let server: ServeInstance;
  let db: Database;

  beforeAll(async () => {
    server = await startDataHost();
    db = await hostDatabase(server);
  });
  afterAll(async () => {
    await stopDataHost(server);
  });
  beforeEach(async () => {
    await db.execute("DELETE FROM novels");
  });

  it.each(MANUSCRIPT_CASES.map((c) => [c.name, c] as const))("%s", async (_name, testCase) => {
    await runManuscriptCase(testCase);
  });

  it("a refused import changes nothing", async () => {
    await runRefusedImport(async () => ({
      novels: await db.select("SELECT * FROM novels ORDER BY id"),
      chapters: await db.select("SELECT * FROM chapters ORDER BY id"),
      sequence: await db.select("SELECT * FROM sqlite_sequence ORDER BY name"),
    }));
  });
});
