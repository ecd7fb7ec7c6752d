import { Download, History, Loader2, Upload } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import {
  backupDatabase, listAutomaticBackups, restoreAutomaticBackup, restoreDatabase, type BackupStep, type SavedBackup,
} from "@/data/backup/backup";
import { GlassPanel } from "@/frame/GlassPanel";
import { useModals } from "@/frame/modals/ModalProvider";
import { formatBytes } from "./updateRules";
import { savedBackupDate, savedBackupKind, stepLabel, stepPercent } from "./backupRules";
import { RESTORE_RELOAD_MS, SETTINGS_TEXT } from "./settingsRules";
import { reloader, type SettingsMessage } from "./useSettingsPage";
import { logFailure } from "@/frame/failures";

interface BackupCardsProps {
  busy: boolean;
  setBusy: (busy: boolean) => void;
  showMessage: (kind: SettingsMessage["kind"], text: string) => void;
}

const CONFIRMATION = {
  title: "Restaurar Copia de Seguridad",
  message:
    "ADVERTENCIA: Esta acción REEMPLAZARÁ todos los datos actuales con los del archivo de respaldo. Todas las novelas, personajes y ajustes actuales se perderán permanentemente. ¿Estás seguro de continuar?",
  type: "danger" as const,
};

function StepBar({ step }: { step: BackupStep | null }) {
  if (step === null) return null;
  return (
    <div className="mt-3 space-y-1" role="status">
      <p className="text-xs text-text-primary/60">{stepLabel(step)}…</p>
      <div className="h-1.5 overflow-hidden rounded-full bg-white/10">
        <div className="h-full rounded-full bg-brand transition-all" style={{ width: `${stepPercent(step)}%` }} />
      </div>
    </div>
  );
}

export function BackupCards({ busy, setBusy, showMessage }: BackupCardsProps) {
  const { openConfirmation } = useModals();
  const chooser = useRef<HTMLInputElement>(null);
  const [restoring, setRestoring] = useState(false);
  const [step, setStep] = useState<BackupStep | null>(null);
  const [saved, setSaved] = useState<SavedBackup[]>([]);

  useEffect(() => {
    listAutomaticBackups()
      .then(setSaved)
      .catch(logFailure("Could not list the automatic backups:"));
  }, []);

  const backup = async () => {
    setBusy(true);
    try {
      const ok = await backupDatabase(setStep);
      showMessage(ok ? "success" : "error", ok ? SETTINGS_TEXT.backupSaved : SETTINGS_TEXT.backupFailed);
    } catch (error) {
      console.error("Backup error:", error);
      showMessage("error", SETTINGS_TEXT.backupError);
    } finally {
      setBusy(false);
      setStep(null);
    }
  };

  const finishRestore = (ok: boolean) => {
    setStep(null);
    if (ok) {
      showMessage("success", SETTINGS_TEXT.restored);
      setTimeout(() => reloader.reload(), RESTORE_RELOAD_MS);
    } else {
      showMessage("error", SETTINGS_TEXT.restoreFailed);
      setRestoring(false);
    }
  };

  const restoreFile = async (file: File) => {
    setRestoring(true);
    finishRestore(await restoreDatabase(new Uint8Array(await file.arrayBuffer()), setStep));
  };

  const askRestore = () =>
    openConfirmation({ ...CONFIRMATION, confirmText: "Sí, buscar archivo y restaurar", onConfirm: () => chooser.current?.click() });

  const askRestoreSaved = (backupName: string) =>
    openConfirmation({
      ...CONFIRMATION,
      confirmText: "Sí, restaurar esta copia",
      onConfirm: () => {
        setRestoring(true);
        void restoreAutomaticBackup(backupName, setStep).then(finishRestore);
      },
    });

  return (
    <div className="space-y-6">
      <div className="grid gap-6 md:grid-cols-2">
        <GlassPanel className="p-6">
          <h3 className="mb-1 flex items-center gap-2 text-lg font-semibold">
            <Download className="h-5 w-5 text-brand" /> Crear Respaldo
          </h3>
          <p className="mb-4 text-sm text-text-primary/60">Descarga un archivo con todas tus novelas, personajes y ajustes en tu carpeta de Descargas.</p>
          <button
            type="button"
            onClick={() => void backup()}
            disabled={busy || restoring}
            className="flex items-center gap-2 rounded-xl bg-brand px-5 py-2.5 text-sm font-semibold text-white disabled:opacity-60"
          >
            {busy && !restoring && <Loader2 className="h-4 w-4 animate-spin" />}
            {busy ? "Generando..." : "Descargar Backup Completo"}
          </button>
          {!restoring && <StepBar step={step} />}
        </GlassPanel>

        <GlassPanel className="p-6">
          <h3 className="mb-1 flex items-center gap-2 text-lg font-semibold">
            <Upload className="h-5 w-5 text-brand" /> Restaurar Datos
          </h3>
          <p className="mb-4 text-sm text-text-primary/60">
            Importa un archivo de respaldo. <strong className="text-red-400">Esta acción borrará los datos actuales.</strong>
          </p>
          <button
            type="button"
            onClick={askRestore}
            disabled={restoring}
            className="flex items-center gap-2 rounded-xl border border-red-500/50 px-5 py-2.5 text-sm font-semibold text-red-300 disabled:opacity-60"
          >
            {restoring && <Loader2 className="h-4 w-4 animate-spin" />}
            {restoring ? "Restaurando..." : "Importar Backup"}
          </button>
          <input
            ref={chooser}
            type="file"
            accept=".zip"
            hidden
            data-testid="restore-input"
            onChange={(event) => {
              const file = event.target.files?.[0];
              // Emptied either way, so the same file can be chosen again.
              event.target.value = "";
              if (file !== undefined) void restoreFile(file);
            }}
          />
          {restoring && <StepBar step={step} />}
        </GlassPanel>
      </div>

      {saved.length > 0 && (
        <GlassPanel className="p-6">
          <h3 className="mb-1 flex items-center gap-2 text-lg font-semibold">
            <History className="h-5 w-5 text-brand" /> Copias automáticas
          </h3>
          <p className="mb-4 text-sm text-text-primary/60">
            Inkwarden guarda una copia al empezar cada día y otra antes de cada restauración; se conservan las últimas siete de cada tipo.
          </p>
          <ul className="divide-y divide-glass-border" aria-label="Copias automáticas">
            {saved.map((entry) => (
              <li key={entry.name} className="flex items-center justify-between gap-4 py-3 text-sm">
                <span>
                  <span className="font-semibold">{savedBackupDate(entry)}</span>
                  <span className="ml-3 text-text-primary/50">
                    {savedBackupKind(entry)} · {formatBytes(entry.size)}
                  </span>
                </span>
                <button
                  type="button"
                  disabled={restoring}
                  onClick={() => askRestoreSaved(entry.name)}
                  className="rounded-lg border border-glass-border px-3 py-1.5 text-xs font-semibold hover:border-brand/50 disabled:opacity-60"
                >
                  Restaurar
                </button>
              </li>
            ))}
          </ul>
        </GlassPanel>
      )}
    </div>
  );
}
