// Texts of the backup and restore cards: the steps of long work and the automatic backups' list.
import type { BackupStep, SavedBackup } from "@/data/backup/backup";

const STAGES: Record<BackupStep["stage"], string> = {
  reading: "Leyendo la base de datos",
  writing: "Guardando el archivo",
  checking: "Comprobando el archivo",
  safeguard: "Guardando una copia de los datos actuales",
  filling: "Restaurando las tablas",
};

export function stepLabel(step: BackupStep): string {
  return STAGES[step.stage];
}

export function stepPercent(step: BackupStep): number {
  return step.total > 0 ? Math.round((step.done * 100) / step.total) : 0;
}

export function savedBackupKind(backup: SavedBackup): string {
  return backup.kind === "daily" ? "Copia diaria" : "Antes de restaurar";
}

/** "15/12/2026, 20:12" in the writer's local time. */
export function savedBackupDate(backup: SavedBackup): string {
  const date = new Date(backup.modified);
  if (Number.isNaN(date.getTime())) return backup.modified;
  return date.toLocaleString("es-ES", { day: "2-digit", month: "2-digit", year: "numeric", hour: "2-digit", minute: "2-digit" });
}
