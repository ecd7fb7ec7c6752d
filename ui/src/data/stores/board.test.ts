// The plot board's stored places and notes on the fallback store (the same cases run on the database in
// e2e/data/stores.e2e.test.ts).
import { beforeEach, describe, it, vi } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { POSITION_CASES, runBoardNodesCase, runPositionCase } from "../testing/boardCases";

beforeEach(() => {
  fallbackStorage().clear();
  // Unreadable JSON in the cases is logged by design.
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("plot board on the fallback store", () => {
  it.each(POSITION_CASES)("moving a card $name", (board) => runPositionCase(board));
  it("stores the notes and tokens", () => runBoardNodesCase());
});
