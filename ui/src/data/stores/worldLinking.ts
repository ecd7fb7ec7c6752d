// "Sincronización Inteligente de Saga": linking a book to a world shares every record of the world's
// books with it; unlinking takes it out of every record's further books, hand-made sharing included.
import { secondaryAfterLink, strictSecondaryNovels } from "../bookLinks";
import type { SqlStatement } from "../database";
import { fallbackKindStore } from "../fallback/encyclopedia";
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

/** The record's new list, or null when its stored list cannot be read (the record is then left alone). */
function newList(kind: RecordKind, row: LinkRow, book: number, linked: boolean): unknown[] | null {
  try {
    return secondaryAfterLink(strictSecondaryNovels(row.secondary_novels), row.novel_id, book, linked);
  } catch (error) {
    console.error(`Error syncing table ${kind.table}: row ${String(row.id)} keeps its unreadable list`, error);
    return null;
  }
}

function syncKind(kind: RecordKind, worldIds: readonly number[], book: number, linked: boolean): Promise<void> {
  return onStore({
    db: async (db) => {
      const rows = await db.select<{ id: number; novel_id: number | null; secondary_novels: string | null }>(
        `SELECT id, novel_id, secondary_novels FROM ${kind.table} WHERE novel_id IN (${placeholders(worldIds.length)}) ORDER BY id`,
        worldIds,
      );
      const statements: SqlStatement[] = [];
      for (const row of rows) {
        const list = newList(kind, row, book, linked);
        if (list !== null) {
          statements.push({ sql: `UPDATE ${kind.table} SET secondary_novels = $2 WHERE id = $1`, values: [row.id, JSON.stringify(list)] });
        }
      }
      if (statements.length > 0) await db.transaction(statements);
    },
    fallback: () => {
      const store = fallbackKindStore<LinkRow & Record<string, unknown>>(kind);
      for (const novelId of worldIds) {
        store.rewriteOwn(novelId, (record) => {
          const list = newList(kind, record, book, linked);
          return list === null ? record : { ...record, secondary_novels: JSON.stringify(list) };
        });
      }
    },
  });
}

/**
 * Rewrites `secondary_novels` of every record (characters and the seven encyclopedia kinds) whose home
 * book is one of the world's novels. A table that fails is logged and the others are still processed;
 * in the database each table is written in one transaction.
 */
export async function syncBookLink({ worldNovelIds, book, linked }: BookLink): Promise<void> {
  const worldIds = worldNovelIds.map(toRowId);
  const target = toRowId(book);
  if (worldIds.length === 0) return;
  for (const kind of SHARED_KINDS) {
    try {
      await syncKind(kind, worldIds, target, linked);
    } catch (error) {
      console.error(`Error syncing table ${kind.table}`, error);
    }
  }
}
