// The writing statistics cases on the database branch: the same table the unit tests run on the
// fallback store, here against the host's SQLite.
import { afterAll, beforeAll, beforeEach, describe, it } from "vitest";
import type { Database } from "@/data/database";
import { runWritingCase, WEST_OF_UTC, WRITING_CASES } from "@/data/testing/writingCases";
import type { ServeInstance } from "../support/serve";
import { hostDatabase, startDataHost, stopDataHost } from "./dataHost";

describe("writing statistics on the database", () => {
  let server: ServeInstance;
  let db: Database;
  const zone = process.env.TZ;

  beforeAll(async () => {
    process.env.TZ = WEST_OF_UTC;
    server = await startDataHost();
    db = await hostDatabase(server);
  });
  afterAll(async () => {
    process.env.TZ = zone;
    await stopDataHost(server);
  });
  beforeEach(async () => {
    await db.execute("DELETE FROM writing_stats");
  });

  it.each(WRITING_CASES.map((testCase) => [testCase.name, testCase] as const))("%s", async (_name, testCase) => {
    await runWritingCase(testCase, {
      resetDays: async (days) => {
        await db.execute("DELETE FROM writing_stats");
        for (const day of days) {
          await db.execute("INSERT INTO writing_stats (date, words_count, goal) VALUES ($1, $2, $3)", [
            day.date, day.words_count, day.goal,
          ]);
        }
      },
    });
  });
});
