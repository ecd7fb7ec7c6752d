// The backup archive as the browser fallback store reads and writes it: a ZIP with one stored entry,
// database.json, laid out by JSON.stringify(doc, null, 2). The host builds and reads the same format for
// the database (host/src/backup); both refuse the same malformed archives before anything is replaced.
import { unzipSync, zipSync } from "fflate";

/** The lists of database.json in order: the original thirteen, then the five added later. */
export const BACKUP_LISTS = [
  "novels", "chapters", "characters", "locations", "items", "factions", "magic_systems", "cultures",
  "timeline_events", "bestiary", "settings", "writing_stats", "notes",
  "chapter_snapshots", "timelines", "plot_edges", "lexicon", "world_relationships",
] as const;

export type BackupListKey = (typeof BACKUP_LISTS)[number];
export type BackupRow = Record<string, unknown>;
export type BackupDocument = { version: string; timestamp: string } & Partial<Record<BackupListKey, BackupRow[]>>;

export const BACKUP_ENTRY = "database.json";
export const MISSING_ENTRY_MESSAGE = "Archivo de respaldo inválido: falta database.json";
/** The settings' key set as a backup holds it: no API key ever enters one. */
export const BLANK_KEY_SET = JSON.stringify({ openai: "", gemini: "", claude: "" });

const MAX_UNPACKED = 2 * 1024 ** 3;
const MAX_RATIO = 100;

/** "Inkwarden_Backup_2025-01-31.zip", the day in UTC. */
export function backupFileName(now: Date): string {
  return `Inkwarden_Backup_${now.toISOString().slice(0, 10)}.zip`;
}

export function packBackup(document: BackupDocument): Uint8Array {
  const json = new TextEncoder().encode(JSON.stringify(document, null, 2));
  return zipSync({ [BACKUP_ENTRY]: [json, { level: 0 }] });
}

function invalid(why: string): Error {
  return new Error(`Archivo de respaldo inválido: ${why}`);
}

/** Reads and checks an archive; throws with the reason before anything is touched. */
export function readBackup(bytes: Uint8Array): BackupDocument {
  let entries: Record<string, Uint8Array>;
  try {
    entries = unzipSync(bytes, {
      filter: (file) => {
        if (file.name !== BACKUP_ENTRY) return false;
        if (file.originalSize > MAX_UNPACKED) throw invalid("archive entry would unpack to more than 2 GiB");
        if (file.originalSize > 0 && file.originalSize > file.size * MAX_RATIO) {
          throw invalid("archive entry would unpack to more than 100 times its stored size");
        }
        return true;
      },
    });
  } catch (error) {
    if (error instanceof Error && error.message.startsWith("Archivo de respaldo inválido")) throw error;
    throw invalid("not a ZIP archive");
  }
  const entry = entries[BACKUP_ENTRY];
  if (entry === undefined) throw new Error(MISSING_ENTRY_MESSAGE);
  let document: unknown;
  try {
    document = JSON.parse(new TextDecoder().decode(entry));
  } catch {
    throw invalid("database.json is not valid JSON");
  }
  if (typeof document !== "object" || document === null || Array.isArray(document)) {
    throw invalid("database.json is not a JSON object");
  }
  const lists = document as Record<string, unknown>;
  for (const key of BACKUP_LISTS) {
    const list = lists[key];
    if (list === undefined || list === null) continue;
    if (!Array.isArray(list)) throw invalid(`${key} is not a list`);
    if (!list.every((row) => typeof row === "object" && row !== null && !Array.isArray(row))) {
      throw invalid(`${key} is not a list of objects`);
    }
  }
  return document as BackupDocument;
}
