// Search across everything the writer wrote: the database's full-text index, or the fallback store
// read with the same folding. The words typed are parsed into quoted terms and bound as one value.
import { searchFallback } from "../fallback/search";
import { parseQuery, toMatchExpression } from "../search/query";
import { HIT_END, HIT_START, splitMarked, type SearchHit } from "../search/results";
import { CODE_SPAN, SEARCH_TABLE, sourceOfCode } from "../search/sources";
import { onStore } from "./seam";

export type { SearchHit, Segment } from "../search/results";
export type { SearchKind } from "../search/sources";

/** How many results of each kind a search gives at most. */
export const RESULTS_PER_KIND = 6;

const MARK = `char(${HIT_START.charCodeAt(0)}), char(${HIT_END.charCodeAt(0)})`;

// The best results of each kind by rank, then their marked title and a snippet of their text, in rank
// order within each kind. Only the chosen rows are looked up again (by rowid, the CROSS JOIN keeps the
// ranked list outside) for their snippets: ordering the second look-up by rank, or letting it scan every
// match, costs tens of times more on a large library.
const SEARCH_SQL = `WITH ranked AS (
    SELECT rowid AS key, row_number() OVER (PARTITION BY rowid % ${CODE_SPAN} ORDER BY rank) AS place
    FROM ${SEARCH_TABLE} WHERE ${SEARCH_TABLE} MATCH $1
  )
  SELECT ${SEARCH_TABLE}.rowid AS key, ${SEARCH_TABLE}.novel_id AS novel_id, n.title AS novel_title,
    highlight(${SEARCH_TABLE}, 0, ${MARK}) AS title,
    snippet(${SEARCH_TABLE}, 1, ${MARK}, '…', 16) AS snippet
  FROM ranked CROSS JOIN ${SEARCH_TABLE} ON ${SEARCH_TABLE}.rowid = ranked.key
  LEFT JOIN novels AS n ON n.id = ${SEARCH_TABLE}.novel_id
  WHERE ranked.place <= $2 AND ${SEARCH_TABLE} MATCH $1
  ORDER BY ranked.place`;

type IndexRow = {
  key: number;
  novel_id: number | null;
  novel_title: string | null;
  title: string | null;
  snippet: string | null;
};

function hitOf(row: IndexRow): SearchHit | null {
  const key = Number(row.key);
  const source = sourceOfCode(key % CODE_SPAN);
  if (source === undefined) return null;
  return {
    kind: source.kind,
    id: Math.floor(key / CODE_SPAN),
    novelId: row.novel_id === null ? null : Number(row.novel_id),
    novelTitle: row.novel_title,
    title: splitMarked(row.title ?? ""),
    snippet: splitMarked(row.snippet ?? ""),
  };
}

/** The results for what the writer typed, best first within each kind; none when nothing searchable was typed. */
export async function searchEverything(text: string, perKind: number = RESULTS_PER_KIND): Promise<SearchHit[]> {
  const query = parseQuery(text);
  if (query === null) return [];
  return onStore({
    db: async (db) => {
      const rows = await db.select<IndexRow>(SEARCH_SQL, [toMatchExpression(query), perKind]);
      return rows.map(hitOf).filter((hit): hit is SearchHit => hit !== null);
    },
    fallback: () => searchFallback(query, perKind),
  });
}
