// Search over the fallback store: the same sources, texts and folding as the database's index, read
// from local storage at each search.
import { SHARED_KINDS } from "../kinds";
import { metadataObject } from "../characterMetadata";
import { htmlText } from "../search/htmlText";
import { metadataTexts } from "../search/metadataPaths";
import { matchesAll, matchRanges, type SearchQuery } from "../search/query";
import { markRanges, snippetOf, type SearchHit } from "../search/results";
import { SEARCH_SOURCES, type SearchSource } from "../search/sources";
import { fallbackKindStore } from "./encyclopedia";
import { getChapters, getNovels } from "./library";
import { getLexicon, getNotes } from "./workspace";

type Row = Record<string, unknown>;

function rowsOf(source: SearchSource, novelIds: readonly number[]): Row[] {
  const perNovel = (read: (id: number) => Row[]) => novelIds.flatMap(read);
  switch (source.kind) {
    case "novels":
      return getNovels() as unknown as Row[];
    case "chapters":
      return perNovel((id) => getChapters(id) as unknown as Row[]);
    case "notes":
      return perNovel((id) => getNotes(id) as unknown as Row[]);
    case "lexicon":
      return perNovel((id) => getLexicon(id) as unknown as Row[]);
    default: {
      const kind = SHARED_KINDS.find((k) => k.table === source.kind);
      return kind === undefined ? [] : (fallbackKindStore(kind).getAll() as unknown as Row[]);
    }
  }
}

const text = (value: unknown) => (value === null || value === undefined ? "" : String(value));

function bodyOf(source: SearchSource, row: Row): string {
  return source.texts
    .map((t) => {
      if (t.read === "html") return htmlText(text(row[t.column]));
      // Read quietly: a damaged metadata would otherwise be logged at every keystroke.
      if (t.read === "json") return metadataTexts(metadataObject(row[t.column]) ?? {}, t.paths).join("\n");
      return text(row[t.column]);
    })
    .join("\n");
}

/** Up to `perKind` results of each kind, in the order the store keeps them. */
export function searchFallback(query: SearchQuery, perKind: number): SearchHit[] {
  const novels = getNovels();
  const novelIds = novels.map((novel) => Number(novel.id));
  const titles = new Map(novels.map((novel) => [Number(novel.id), novel.title]));
  const hits: SearchHit[] = [];
  for (const source of SEARCH_SOURCES) {
    let found = 0;
    for (const row of rowsOf(source, novelIds)) {
      if (found >= perKind) break;
      const title = text(row[source.title]);
      const body = bodyOf(source, row);
      if (!matchesAll([title, body], query)) continue;
      found++;
      const novelId = row[source.novel] === null || row[source.novel] === undefined ? null : Number(row[source.novel]);
      hits.push({
        kind: source.kind,
        id: Number(row.id),
        novelId,
        novelTitle: novelId === null ? null : (titles.get(novelId) ?? null),
        title: markRanges(title, matchRanges(title, query)),
        snippet: snippetOf(body, matchRanges(body, query)),
      });
    }
  }
  return hits;
}
