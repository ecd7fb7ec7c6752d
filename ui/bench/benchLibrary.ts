// Libraries for the figures: chapters of a given length in the editor's HTML, and a backup archive's rows
// (../shared/bench/gen-library) loaded into a database through the bridge.
import type { Database } from "@/data/database";
import { TABLE_COLUMNS, type TableName } from "@/data/tables";

const WORDS = ["el", "faro", "callaba", "bajo", "la", "lluvia", "mientras", "Lira", "subía", "—", "despacio", "«", "sin", "miedo", "»"];

/** A chapter of `words` words in paragraphs of 100. */
export function chapterHtml(words: number): string {
  const paragraphs: string[] = [];
  for (let written = 0; written < words; written += 100) {
    const paragraph = Array.from({ length: Math.min(100, words - written) }, (_, i) => WORDS[(written + i) % WORDS.length]);
    paragraphs.push(`<p>${paragraph.join(" ")}</p>`);
  }
  return paragraphs.join("");
}

/**
 * The same text with `unclosed` block quotes opened and never closed, spread over it: as an older copy or
 * an import may hold it, they nest one inside the other.
 */
export function unclosedQuotesHtml(words: number, unclosed: number): string {
  const paragraphs = chapterHtml(words).split("</p>").filter((part) => part !== "").map((part) => `${part}</p>`);
  const every = Math.max(1, Math.floor(paragraphs.length / unclosed));
  return paragraphs.map((paragraph, i) => (i % every === 0 && i / every < unclosed ? `<blockquote>${paragraph}` : paragraph)).join("");
}

/** The row lists of a backup's database.json. */
export type BackupRows = Partial<Record<TableName, Array<Record<string, unknown>>>>;

const CHUNK_BYTES = 1 << 20;

/**
 * Inserts every row of the backup, table by table, in batches of about 1 MiB: one statement per batch,
 * the rows travelling as one JSON text. Settings replace the one row the set-up made.
 */
export async function loadBackupRows(db: Database, rows: BackupRows): Promise<void> {
  for (const [table, list] of Object.entries(rows) as Array<[TableName, Array<Record<string, unknown>>]>) {
    if (!(table in TABLE_COLUMNS) || list.length === 0) continue;
    const columns = (TABLE_COLUMNS[table] as readonly string[]).filter((column) => column in (list[0] ?? {}));
    const values = columns.map((column) => `json_extract(value, '$.${column}')`).join(", ");
    const statement = `INSERT OR REPLACE INTO ${table} (${columns.join(", ")}) SELECT ${values} FROM json_each($1)`;
    let batch: Array<Record<string, unknown>> = [];
    let bytes = 0;
    const flush = async () => {
      if (batch.length > 0) await db.execute(statement, [JSON.stringify(batch)]);
      batch = [];
      bytes = 0;
    };
    for (const row of list) {
      batch.push(row);
      bytes += JSON.stringify(row).length;
      if (bytes > CHUNK_BYTES) await flush();
    }
    await flush();
  }
}
