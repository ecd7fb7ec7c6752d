import { afterAll, beforeAll, beforeEach, describe, it } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { runWritingCase, WEST_OF_UTC, WRITING_CASES } from "../testing/writingCases";

// No host bridge here: every operation takes the fallback store's branch.
describe("writing statistics on the fallback store", () => {
  const zone = process.env.TZ;
  beforeAll(() => {
    process.env.TZ = WEST_OF_UTC;
  });
  afterAll(() => {
    process.env.TZ = zone;
  });
  beforeEach(() => fallbackStorage().clear());

  it.each(WRITING_CASES.map((testCase) => [testCase.name, testCase] as const))("%s", async (_name, testCase) => {
    await runWritingCase(testCase, {
      resetDays: async (days) => fallbackStorage().setItem("writing_stats", JSON.stringify(days)),
    });
  });
});
