// World linking on the database branch with a scripted database: the shape of the one write, and what
// happens when records change between its read and its write (the real engine runs the cases end to end).
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Database, ExecuteResult, SqlStatement } from "../database";
import { syncBookLink } from "./worldLinking";

type Row = { id: number; novel_id: number; secondary_novels: string | null };

const tables = new Map<string, Row[]>();
const transactions: SqlStatement[][] = [];
/** Called before each transaction is answered: a test changes rows here as another writer would. */
let beforeWrite: (attempt: number) => void = () => {};

const tableOf = (sql: string) => /(?:FROM|UPDATE) (\w+)/.exec(sql)?.[1] ?? "";

const fakeDb: Database = {
  name: "fake",
  execute: () => Promise.reject(new Error("not used")),
  select: async <T,>(sql: string) => (tables.get(tableOf(sql)) ?? []).map((row) => ({ ...row })) as T[],
  transaction: async (statements) => {
    transactions.push([...statements]);
    beforeWrite(transactions.length);
    return statements.map((statement): ExecuteResult => {
      const [id, list, before] = statement.values ?? [];
      const row = tables.get(tableOf(statement.sql))?.find((candidate) => candidate.id === id);
      if (row === undefined || row.secondary_novels !== before) return { rowsAffected: 0, lastInsertId: 0 };
      row.secondary_novels = list as string;
      return { rowsAffected: 1, lastInsertId: 0 };
    });
  },
};

vi.mock("../getDb", () => ({ getDb: () => Promise.resolve(fakeDb) }));

beforeEach(() => {
  tables.clear();
  transactions.length = 0;
  beforeWrite = () => {};
  tables.set("locations", [{ id: 1, novel_id: 10, secondary_novels: null }]);
  tables.set("cultures", [{ id: 2, novel_id: 10, secondary_novels: "[30]" }]);
});

describe("linking a book on the database", () => {
  it("writes every table in one transaction, each row only if its list is still the one read", async () => {
    await syncBookLink({ worldNovelIds: [10], book: 20, linked: true });

    expect(transactions).toHaveLength(1);
    expect(transactions[0]!.map((statement) => [tableOf(statement.sql), statement.values])).toEqual([
      ["locations", [1, "[20]", null]],
      ["cultures", [2, "[30,20]", "[30]"]],
    ]);
    expect(transactions[0]![0]!.sql).toMatch(/WHERE id = \$1 AND secondary_novels IS \$3$/);
  });

  it("keeps an edit made between the read and the write and completes the pass on a second read", async () => {
    beforeWrite = (attempt) => {
      if (attempt === 1) tables.get("cultures")![0]!.secondary_novels = "[30,40]";
    };

    await syncBookLink({ worldNovelIds: [10], book: 20, linked: true });

    expect(transactions).toHaveLength(2);
    expect(tables.get("cultures")![0]!.secondary_novels).toBe("[30,40,20]");
    expect(tables.get("locations")![0]!.secondary_novels).toBe("[20]");
  });

  it("fails when the records change before every write", async () => {
    let edits = 0;
    beforeWrite = () => {
      edits += 1;
      tables.get("cultures")![0]!.secondary_novels = `[${30 + edits}]`;
    };

    await expect(syncBookLink({ worldNovelIds: [10], book: 20, linked: false })).rejects.toThrow(/kept changing/);
  });
});
