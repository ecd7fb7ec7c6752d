// Connections on a novel's plot board (`plot_edges`).
import { mockStorage } from "../fallback/mockStorage";
import { toRowId, type Id } from "../ids";
import type { PlotEdge } from "../records";
import { onStore } from "./seam";

export function getEdges(novelId: Id): Promise<PlotEdge[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM plot_edges WHERE novel_id = $1 ORDER BY rowid", [toRowId(novelId)]) as Promise<PlotEdge[]>,
    fallback: () => mockStorage.getEdges(novelId),
  });
}

// The new list is written and the connections that left it are removed in one transaction: a failure
// leaves the stored list as it was.
const UPSERT_EDGES = `INSERT INTO plot_edges (id, novel_id, source, target, label, type, metadata)
  SELECT json_extract(value, '$.id'), $1, json_extract(value, '$.source'), json_extract(value, '$.target'),
         json_extract(value, '$.label'), json_extract(value, '$.type'), json_extract(value, '$.metadata')
  FROM json_each($2) WHERE true
  ON CONFLICT(id) DO UPDATE SET novel_id = excluded.novel_id, source = excluded.source, target = excluded.target,
    label = excluded.label, type = excluded.type, metadata = excluded.metadata`;

const REMOVE_OTHER_EDGES = `DELETE FROM plot_edges WHERE novel_id = $1
  AND id NOT IN (SELECT json_extract(value, '$.id') FROM json_each($2))`;

/** Replaces the novel's connections by the list (label "" and type "smoothstep" when missing, `data` as metadata). */
export function saveEdges(novelId: Id, edges: readonly PlotEdge[]): Promise<void> {
  return onStore({
    db: async (db) => {
      const novel = toRowId(novelId);
      const rows = edges.map((edge) => ({
        id: String(edge.id),
        source: edge.source ?? null,
        target: edge.target ?? null,
        label: edge.label ?? "",
        type: edge.type ?? "smoothstep",
        metadata: JSON.stringify(edge.data ?? {}),
      }));
      const list = JSON.stringify(rows);
      const remove = { sql: REMOVE_OTHER_EDGES, values: [novel, list] };
      await db.transaction(rows.length > 0 ? [{ sql: UPSERT_EDGES, values: [novel, list] }, remove] : [remove]);
    },
    fallback: () => mockStorage.saveEdges(novelId, edges),
  });
}
