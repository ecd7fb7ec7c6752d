// The search index's part of the schema set-up. On a file whose index is current it costs nothing:
// the set-up's snapshot of the schema already names the triggers. Otherwise the index is built from the
// rows, in batches that report their progress, and the triggers come last: a build cut short leaves no
// triggers, so the next start builds again instead of trusting half an index.
import type { Database } from "../database";
import { reportIndexBuild } from "./buildProgress";
import {
  buildStatement,
  CREATE_SEARCH_TABLE,
  isSearchTrigger,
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
  return names.tables.has(SEARCH_TABLE) && SEARCH_TRIGGERS.every((trigger) => names.triggers.has(trigger.name));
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
  for (const trigger of names.triggers) {
    if (isSearchTrigger(trigger)) await db.execute(`DROP TRIGGER IF EXISTS ${trigger}`);
  }
  if (names.tables.has(SEARCH_TABLE)) await db.execute(`DROP TABLE ${SEARCH_TABLE}`);
  await db.execute(CREATE_SEARCH_TABLE);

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
    await db.transaction(SEARCH_TRIGGERS.map((trigger) => ({ sql: trigger.sql, values: [] })));
  } finally {
    reportIndexBuild({ state: "idle" });
  }
}
