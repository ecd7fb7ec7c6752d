// Relations drawn by hand on the world connection graph, filed per book. Database only: without one,
// loading gives nothing and saving keeps a backup of the list in the fallback store.
import { mockStorage } from "../fallback/mockStorage";
import { toRowId, type Id } from "../ids";
import type { WorldRelationship } from "../records";
import { onStore } from "./seam";

function params(count: number, from: number): string {
  return Array.from({ length: count }, (_, i) => `$${i + from}`).join(", ");
}

export async function getWorldRelationships(novelIds: readonly Id[]): Promise<WorldRelationship[]> {
  const ids = novelIds.map(toRowId);
  if (ids.length === 0) return [];
  return onStore({
    db: (db) =>
      db.select(`SELECT * FROM world_relationships WHERE novel_id IN (${params(ids.length, 1)}) ORDER BY rowid`, ids) as Promise<
        WorldRelationship[]
      >,
    fallback: () => [],
  });
}

/**
 * Replaces the relations of the books by the list; a relation without a book is filed under the first.
 * The list is written first and the relations that left it are removed after, so a failure loses nothing.
 */
export async function saveWorldRelationships(novelIds: readonly Id[], relations: readonly WorldRelationship[]): Promise<void> {
  const ids = novelIds.map(toRowId);
  const firstBook = ids[0];
  return onStore({
    db: async (db) => {
      if (firstBook === undefined) return;
      const rows = relations.map((relation) => ({
        id: String(relation.id),
        novel_id: relation.novel_id === undefined || relation.novel_id === null ? firstBook : toRowId(relation.novel_id),
        source: relation.source,
        target: relation.target,
        label: relation.label ?? null,
      }));
      const list = JSON.stringify(rows);
      if (rows.length > 0) {
        await db.execute(
          `INSERT INTO world_relationships (id, novel_id, source, target, label)
           SELECT json_extract(value, '$.id'), json_extract(value, '$.novel_id'), json_extract(value, '$.source'),
                  json_extract(value, '$.target'), json_extract(value, '$.label')
           FROM json_each($1) WHERE true
           ON CONFLICT(id) DO UPDATE SET novel_id = excluded.novel_id, source = excluded.source,
             target = excluded.target, label = excluded.label`,
          [list],
        );
      }
      await db.execute(
        `DELETE FROM world_relationships WHERE novel_id IN (${params(ids.length, 2)})
           AND id NOT IN (SELECT json_extract(value, '$.id') FROM json_each($1))`,
        [list, ...ids],
      );
    },
    fallback: () => mockStorage.saveWorldRelationshipsBackup(relations),
  });
}
