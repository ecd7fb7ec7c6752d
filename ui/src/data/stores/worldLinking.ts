// "Sincronización Inteligente de Saga": linking a book to a world shares every record of the world's
// books with it; unlinking takes it out of every record's further books, hand-made sharing included.
import { secondaryAfterLink, strictSecondaryNovels } from "../bookLinks";
import type { Database, SqlStatement } from "../database";
import { fallbackKindStore } from "../fallback/encyclopedia";
import { writeAllOrNone, type StorageWrite } from "../fallback/storage";
import { toRowId, type Id } from "../ids";
import { SHARED_KINDS, type RecordKind } from "../kinds";
import type { Shared } from "../records";
import { placeholders } from "../sql";
import { onStore } from "./seam";

export interface BookLink {
  /** Every novel of the world, linked or not: their records are the ones rewritten. */
  worldNovelIds: readonly Id[];
  book: Id;
  /** True when the book was just linked, false when it was unlinked. */
  linked: boolean;
}

type LinkRow = Partial<Shared> & { id?: unknown };
type StoredLinkRow = { id: number; novel_id: number | null; secondary_novels: string | null };

/** How many times the pass is read and written again when records change between its read and its write. */
const ATTEMPTS = 3;

/** The record's new list, or null when its stored list cannot be read (the record is then left alone). */
function newList(kind: RecordKind, row: LinkRow, book: number, linked: boolean): unknown[] | null {
  try {
    return secondaryAfterLink(strictSecondaryNovels(row.secondary_novels), row.novel_id, book, linked);
  } catch (error) {
    console.error(`Error syncing table ${kind.table}: row ${String(row.id)} keeps its unreadable list`, error);
    return null;
  }
}

/**
 * One update per record of the world, each written only if the record's list is still the one read
 * (`IS` so an empty list stored as NULL compares too).
 */
async function plannedUpdates(db: Database, worldIds: readonly number[], book: number, linked: boolean): Promise<SqlStatement[]> {
  const statements: SqlStatement[] = [];
  for (const kind of SHARED_KINDS) {
    const rows = await db.select<StoredLinkRow>(
      `SELECT id, novel_id, secondary_novels FROM ${kind.table} WHERE novel_id IN (${placeholders(worldIds.length)}) ORDER BY id`,
      worldIds,
    );
    for (const row of rows) {
      const list = newList(kind, row, book, linked);
      if (list === null) continue;
      statements.push({
        sql: `UPDATE ${kind.table} SET secondary_novels = $2 WHERE id = $1 AND secondary_novels IS $3`,
        values: [row.id, JSON.stringify(list), row.secondary_novels],
      });
    }
  }
  return statements;
}

async function syncDatabase(db: Database, worldIds: readonly number[], book: number, linked: boolean): Promise<void> {
  for (let attempt = 1; attempt <= ATTEMPTS; attempt += 1) {
    const statements = await plannedUpdates(db, worldIds, book, linked);
    if (statements.length === 0) return;
    const results = await db.transaction(statements);
    // A record edited or deleted since the read was left as it is; the rule gives the same list when
    // applied twice, so reading and writing again completes the pass without undoing that edit.
    if (results.every((result) => result.rowsAffected > 0)) return;
  }
  throw new Error(`records kept changing while book ${book} was being ${linked ? "linked" : "unlinked"}`);
}

function syncFallback(worldIds: readonly number[], book: number, linked: boolean): void {
  const writes: StorageWrite[] = [];
  for (const kind of SHARED_KINDS) {
    const store = fallbackKindStore<LinkRow & Record<string, unknown>>(kind);
    for (const novelId of worldIds) {
      writes.push(
        store.rewrittenOwn(novelId, (record) => {
          const list = newList(kind, record, book, linked);
          return list === null ? record : { ...record, secondary_novels: JSON.stringify(list) };
        }),
      );
    }
  }
  writeAllOrNone(writes);
}

/**
 * Rewrites `secondary_novels` of every record (characters and the seven encyclopedia kinds) whose home
 * book is one of the world's novels, in one write: every table or none, so leaving the page midway or a
 * failing write never leaves some tables linked and others not.
 */
export async function syncBookLink({ worldNovelIds, book, linked }: BookLink): Promise<void> {
  const worldIds = worldNovelIds.map(toRowId);
  const target = toRowId(book);
  if (worldIds.length === 0) return;
  await onStore({
    db: (db) => syncDatabase(db, worldIds, target, linked),
    fallback: () => syncFallback(worldIds, target, linked),
  });
}
