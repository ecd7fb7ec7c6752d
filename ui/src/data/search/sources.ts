// What the search index holds: one row per searchable record, its title and its text, kept right by
// triggers on every table it reads. Characters and the encyclopedia kinds come from the kinds list, so
// a new kind is searched once it is declared there.
import { SHARED_KINDS, type MetadataPath, type SearchText, type SharedTable } from "../kinds";
import { readOfPath } from "./metadataPaths";

export type SearchKind = "novels" | "chapters" | "notes" | "lexicon" | SharedTable;

/** A column the index reads, and how its text is got (`json`: the writer's texts at these paths of the JSON). */
type Text = { column: string; read: "plain" | "html" } | { column: "metadata"; read: "json"; paths: readonly MetadataPath[] };

export interface SearchSource {
  kind: SearchKind;
  /** The index row of a record is `id * CODE_SPAN + code`, so a write finds its row by key. */
  code: number;
  title: string;
  texts: readonly Text[];
  /** The column holding the record's novel (a novel is its own). */
  novel: string;
}

export const CODE_SPAN = 16;

const plain = (column: string): Text => ({ column, read: "plain" });

const isPath = (text: SearchText): text is MetadataPath => text.startsWith("$.");

/** A kind's columns in order, then its metadata paths read together. */
function kindTexts(texts: readonly SearchText[]): Text[] {
  const paths = texts.filter(isPath);
  const columns = texts.filter((text) => !isPath(text)).map(plain);
  return paths.length === 0 ? columns : [...columns, { column: "metadata", read: "json", paths }];
}

export const SEARCH_SOURCES: readonly SearchSource[] = [
  { kind: "novels", code: 1, title: "title", texts: [plain("description"), plain("saga")], novel: "id" },
  {
    kind: "chapters",
    code: 2,
    title: "title",
    texts: [{ column: "content", read: "html" }, plain("summary"), plain("objective")],
    novel: "novel_id",
  },
  { kind: "notes", code: 3, title: "title", texts: [plain("content")], novel: "novel_id" },
  { kind: "lexicon", code: 4, title: "word", texts: [], novel: "novel_id" },
  ...SHARED_KINDS.map((kind) => ({
    kind: kind.table,
    code: kind.search.code,
    title: kind.nameColumn,
    texts: kindTexts(kind.search.texts),
    novel: "novel_id",
  })),
];

export function sourceOfCode(code: number): SearchSource | undefined {
  return SEARCH_SOURCES.find((source) => source.code === code);
}

const quoted = (text: string) => `'${text.replaceAll("'", "''")}'`;

// One path's texts inside valid JSON, as the fallback store reads them (metadataPaths.ts).
function pathExpression(json: string, path: MetadataPath): string {
  const read = readOfPath(path);
  if ("value" in read) {
    const at = quoted(read.value);
    return `coalesce(CASE WHEN json_type(${json}, ${at}) IN ('text', 'integer', 'real') THEN json_extract(${json}, ${at}) END, '')`;
  }
  const list = `json_each(${json}, ${quoted(read.list)})`;
  if (read.field === null) return `coalesce((SELECT group_concat(value, char(10)) FROM ${list} WHERE type = 'text'), '')`;
  const field = quoted(read.field);
  return `coalesce((SELECT group_concat(json_extract(value, ${field}), char(10)) FROM ${list} WHERE type = 'object' AND json_type(value, ${field}) = 'text'), '')`;
}

function textExpression(text: Text, row: string): string {
  const value = `${row}.${text.column}`;
  switch (text.read) {
    case "plain":
      return `coalesce(${value}, '')`;
    case "html":
      return `coalesce(html_text(${value}), '')`;
    case "json":
      // A damaged metadata text must not make the record's save fail.
      return `CASE WHEN json_valid(${value}) THEN ${text.paths.map((path) => pathExpression(value, path)).join(" || char(10) || ")} ELSE '' END`;
  }
}

/** The values of one index row, read from `row` (a table alias, or `new` in a trigger). */
function rowValues(source: SearchSource, row: string): string {
  const body = source.texts.length === 0 ? "''" : source.texts.map((t) => textExpression(t, row)).join(" || char(10) || ");
  return `${row}.id * ${CODE_SPAN} + ${source.code}, coalesce(${row}.${source.title}, ''), ${body}, ${row}.${source.novel}`;
}

const INDEX_COLUMNS = `rowid, title, body, novel_id`;

function createTable(table: string): string {
  return `CREATE VIRTUAL TABLE IF NOT EXISTS ${table} USING fts5(title, body, novel_id UNINDEXED, tokenize = 'unicode61 remove_diacritics 2', prefix = '2 3')`;
}

function watchedColumns(source: SearchSource): string {
  return [...new Set([source.title, ...source.texts.map((t) => t.column), source.novel, "id"])].join(", ");
}

interface TriggerSql {
  name: string;
  sql: string;
}

function triggersOf(source: SearchSource, table: string, version: string): TriggerSql[] {
  const name = (what: string) => `search_${source.kind}_${what}_${version}`;
  const remove = (row: string) => `DELETE FROM ${table} WHERE rowid = ${row}.id * ${CODE_SPAN} + ${source.code};`;
  const insert = `INSERT INTO ${table} (${INDEX_COLUMNS}) VALUES (${rowValues(source, "new")});`;
  const trigger = (what: string, when: string, body: string) => ({
    name: name(what),
    sql: `CREATE TRIGGER IF NOT EXISTS ${name(what)} ${when} ON ${source.kind} BEGIN ${body} END`,
  });
  return [
    trigger("insert", "AFTER INSERT", insert),
    trigger("update", `AFTER UPDATE OF ${watchedColumns(source)}`, `${remove("old")} ${insert}`),
    trigger("delete", "AFTER DELETE", remove("old")),
  ];
}

// A short digest of everything the index is made of: another set of sources or texts gives other
// names to the table, its triggers and its ready mark, and the set-up then builds the index anew once.
function digest(text: string): string {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash.toString(36);
}

function triggersFor(table: string, version: string): TriggerSql[] {
  return SEARCH_SOURCES.flatMap((source) => triggersOf(source, table, version));
}

const VERSION = digest([createTable("t"), ...triggersFor("t", "v").map((t) => t.sql)].join(";"));

/** The index, named after its version, so that set-ups of one version never take away each other's work. */
export const SEARCH_TABLE = `search_index_v${VERSION}`;
export const CREATE_SEARCH_TABLE = createTable(SEARCH_TABLE);
export const SEARCH_TRIGGERS: readonly TriggerSql[] = triggersFor(SEARCH_TABLE, VERSION);

/** An empty table whose presence says a build of this version went through to the end. */
export const SEARCH_READY = `search_index_ready_v${VERSION}`;
export const CREATE_SEARCH_READY = `CREATE TABLE IF NOT EXISTS ${SEARCH_READY} (built INTEGER)`;

/**
 * The statement that indexes the records of one source whose ids lie in ($1, $2]. It replaces rows the
 * triggers or another set-up wrote already, so running it twice, or beside a save, leaves one right row.
 */
export function buildStatement(source: SearchSource): string {
  return `INSERT OR REPLACE INTO ${SEARCH_TABLE} (${INDEX_COLUMNS}) SELECT ${rowValues(source, "r")} FROM ${source.kind} AS r WHERE r.id > $1 AND r.id <= $2`;
}

export const isSearchTrigger = (name: string) => name.startsWith("search_");
/** The index tables and ready marks of any version (not the index's own shadow tables, which go with it). */
export const isSearchTable = (name: string) => /^search_index(_v[0-9a-z]+)?$/.test(name) || /^search_index_ready_v[0-9a-z]+$/.test(name);
