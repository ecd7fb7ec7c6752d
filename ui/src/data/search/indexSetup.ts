// The search index's part of the schema set-up. On a file whose index is current it costs nothing:
// the set-up's snapshot of the schema already names the table, its triggers and its ready mark.
// Otherwise the table and its triggers are put in place first, so every write from then on is indexed,
// and the rows already stored are indexed in batches that report their progress. The ready mark comes
// last: a build cut short leaves none, and the next start indexes the rows again.
//
// Every step holds when another set-up of the same file runs at the same time (a second page, a test
// beside the page): nothing of the current version is ever dropped, and a batch replaces what is there.
import type { Database } from "../database";
import { reportIndexBuild } from "./buildProgress";
import {
  buildStatement,
  CREATE_SEARCH_READY,
  CREATE_SEARCH_TABLE,
  isSearchTable,
  isSearchTrigger,
  SEARCH_READY,
  SEARCH_SOURCES,
  SEARCH_TABLE,
  SEARCH_TRIGGERS,
  type SearchSource,
} from "./sources";

/** What the set-up's snapshot knows: the tables and the triggers of the file. */
export interface SchemaNames {
  tables: ReadonlySet<string>;
  triggers: ReadonlySet<string>;
}

export function searchIndexIsCurrent(names: SchemaNames): boolean {
  return (
    names.tables.has(SEARCH_READY) &&
    names.tables.has(SEARCH_TABLE) &&
    SEARCH_TRIGGERS.every((trigger) => names.triggers.has(trigger.name))
  );
}

const CURRENT = new Set([SEARCH_TABLE, SEARCH_READY, ...SEARCH_TRIGGERS.map((trigger) => trigger.name)]);

/** Takes away the index of any other version and puts the current table and triggers in place, at once. */
function putInPlace(names: SchemaNames): Array<{ sql: string; values: [] }> {
  const stale = (name: string) => !CURRENT.has(name);
  return [
    ...[...names.triggers].filter((name) => isSearchTrigger(name) && stale(name)).map((name) => `DROP TRIGGER IF EXISTS ${name}`),
    ...[...names.tables].filter((name) => isSearchTable(name) && stale(name)).map((name) => `DROP TABLE IF EXISTS ${name}`),
    CREATE_SEARCH_TABLE,
    ...SEARCH_TRIGGERS.map((trigger) => trigger.sql),
  ].map((sql) => ({ sql, values: [] }));
}

// Chapters are long: fewer per statement, so that no statement comes near the host's time limit.
const BATCH_IDS: Partial<Record<string, number>> = { chapters: 50 };
const DEFAULT_BATCH_IDS = 1000;

interface SourceSize {
  source: SearchSource;
  rows: number;
  lastId: number;
}

async function sizes(db: Database, names: SchemaNames): Promise<SourceSize[]> {
  const present = SEARCH_SOURCES.filter((source) => names.tables.has(source.kind));
  if (present.length === 0) return [];
  const sql = present
    .map((source, i) => `SELECT ${i} AS source, count(*) AS rows, coalesce(max(id), 0) AS last_id FROM ${source.kind}`)
    .join(" UNION ALL ");
  const rows = await db.select<{ source: number; rows: number; last_id: number }>(sql);
  return rows.map((row) => ({ source: present[row.source]!, rows: Number(row.rows), lastId: Number(row.last_id) }));
}

export async function setUpSearchIndex(db: Database, names: SchemaNames): Promise<void> {
  if (searchIndexIsCurrent(names)) return;
  await db.transaction(putInPlace(names));

  const all = await sizes(db, names);
  const total = all.reduce((sum, size) => sum + size.rows, 0);
  let before = 0; // rows of the sources already indexed
  if (total > 0) reportIndexBuild({ state: "building", done: 0, total });
  try {
    for (const { source, rows, lastId } of all) {
      if (rows === 0) continue;
      const step = BATCH_IDS[source.kind] ?? DEFAULT_BATCH_IDS;
      const statement = buildStatement(source);
      for (let from = 0; from < lastId; from += step) {
        const to = Math.min(from + step, lastId);
        await db.execute(statement, [from, to]);
        reportIndexBuild({ state: "building", done: before + Math.round((rows * to) / lastId), total });
      }
      before += rows;
    }
    await db.execute(CREATE_SEARCH_READY);
  } finally {
    reportIndexBuild({ state: "idle" });
  }
}
