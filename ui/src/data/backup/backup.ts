// Backup and restore of the whole library, on whichever store this run uses. With the database the host
// builds and reads the archive next to the database (one step that no other call interrupts); in a plain
// browser the fallback store's keys are packed and unpacked here.
import {
  backupCreate, backupDaily, backupList, backupRestore, backupRestoreSaved, type BackupProgress, type SavedBackup,
} from "@/host/services";
import { browserDownload } from "../browserDownload";
import { now } from "../clock";
import { onStore } from "../stores/seam";
import { backupFileName, packBackup, readBackup } from "./archive";
import { fallbackBackupDocument, restoreFallback } from "./fallbackBackup";

export type { SavedBackup };
export type BackupStep = BackupProgress["data"];
type OnStep = (step: BackupStep) => void;

const ignore: OnStep = () => undefined;

/** Builds the archive and delivers it to Downloads; false (logged) on failure. */
export async function backupDatabase(onStep: OnStep = ignore): Promise<boolean> {
  try {
    await onStore({
      db: async (db) => {
        await backupCreate(db.name, (event) => onStep(event.data));
      },
      fallback: () => {
        browserDownload(backupFileName(now()), "application/zip", packBackup(fallbackBackupDocument(now())));
      },
    });
    return true;
  } catch (error) {
    console.error("Backup failed:", error);
    return false;
  }
}

/** Replaces all data with the archive's; false (logged) on failure, with nothing changed. */
export async function restoreDatabase(archive: Uint8Array, onStep: OnStep = ignore): Promise<boolean> {
  try {
    await onStore({
      db: async (db) => {
        await backupRestore(db.name, archive, (event) => onStep(event.data));
      },
      fallback: () => restoreFallback(readBackup(archive)),
    });
    return true;
  } catch (error) {
    console.error("Restoration failed:", error);
    return false;
  }
}

/** The automatic backups (daily, and before each restore), newest first; none without the database. */
export function listAutomaticBackups(): Promise<SavedBackup[]> {
  return onStore({ db: () => backupList(), fallback: () => [] });
}

export async function restoreAutomaticBackup(name: string, onStep: OnStep = ignore): Promise<boolean> {
  try {
    await onStore({
      db: async (db) => {
        await backupRestoreSaved(db.name, name, (event) => onStep(event.data));
      },
      fallback: () => {
        throw new Error("automatic backups exist only with the database");
      },
    });
    return true;
  } catch (error) {
    console.error("Restoration failed:", error);
    return false;
  }
}

/** Today's automatic backup, made at the first start of the day; later starts find it made. */
export async function makeDailyBackup(): Promise<void> {
  try {
    await onStore({ db: async (db) => void (await backupDaily(db.name)), fallback: () => undefined });
  } catch (error) {
    console.error("Daily backup failed:", error);
  }
}
