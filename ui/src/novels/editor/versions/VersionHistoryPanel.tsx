// Hand-made versions of the chapter: take one of the text as shown, restore one into the editor (an
// ordinary edit, saved and counted like any other), delete one.
import { History, RotateCcw, Trash2 } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import type { Snapshot } from "@/data/records";
import { deleteSnapshot, getSnapshots, saveSnapshot } from "@/data/stores/versions";
import { useModals } from "@/frame/modals/ModalProvider";
import { shortDate } from "@/novels/shared/storedTime";
import { SurfacePanelFrame } from "../surface/SurfacePanelFrame";
import { versionLabel, versionNote } from "./versionRules";
import { logFailure } from "@/frame/failures";

export interface VersionHistoryPanelProps {
  chapterId: number;
  /** The document as HTML, as shown on screen (unsaved changes included); empty when not ready. */
  currentHtml: () => string;
  /** Replaces the whole document; counts as an edit. */
  replaceHtml: (html: string) => void;
  onClose: () => void;
}

export function VersionHistoryPanel({ chapterId, currentHtml, replaceHtml, onClose }: VersionHistoryPanelProps) {
  const { openPrompt, openConfirmation } = useModals();
  const [versions, setVersions] = useState<Snapshot[]>([]);
  const [busy, setBusy] = useState(false);

  const reload = useCallback(async () => {
    setVersions(await getSnapshots(chapterId));
  }, [chapterId]);

  useEffect(() => {
    reload().catch(logFailure("Error loading versions:"));
  }, [reload]);

  const take = () => {
    if (busy) return;
    openPrompt({
      title: "Nueva Versión",
      description: "Guarda el estado actual del capítulo para poder restaurarlo después.",
      placeholder: "Nombre para esta versión (opcional)...",
      confirmText: "Guardar Versión",
      icon: History,
      onConfirm: (typed) => {
        setBusy(true);
        saveSnapshot(chapterId, currentHtml(), versionNote(typed))
          .then(reload)
          .catch(logFailure("Error saving version:"))
          .finally(() => setBusy(false));
      },
    });
  };

  const restore = (version: Snapshot) =>
    openConfirmation({
      type: "warning",
      title: "Restaurar Versión",
      message:
        "¿Estás seguro? Se reemplazará todo el contenido actual del editor con esta versión guardada. Los cambios no guardados se perderán.",
      confirmText: "Restaurar",
      onConfirm: () => replaceHtml(version.content ?? ""),
    });

  const remove = (version: Snapshot) =>
    openConfirmation({
      type: "danger",
      title: "Eliminar Versión",
      message: "¿Estás seguro de que deseas eliminar esta versión del historial? Esta acción no se puede deshacer.",
      confirmText: "Eliminar",
      onConfirm: () => {
        deleteSnapshot(chapterId, version.id)
          .then(reload)
          .catch(logFailure("Error deleting version:"));
      },
    });

  return (
    <SurfacePanelFrame label="Historial de Versiones" heading={<><History size={15} /> Historial</>} onClose={onClose}>
      <button
        type="button"
        onClick={take}
        disabled={busy}
        className="mb-4 w-full rounded-xl bg-brand/20 py-2 text-sm font-semibold text-brand transition hover:bg-brand/30 disabled:cursor-not-allowed disabled:opacity-50"
      >
        Crear Respaldo
      </button>
      {versions.length === 0 ? (
        <div className="flex flex-col items-center gap-2 py-8 text-white/30">
          <History size={28} />
          <p className="text-sm">No hay versiones.</p>
        </div>
      ) : (
        <ul className="flex flex-col gap-2" aria-label="Versiones">
          {versions.map((version) => (
            <li key={version.id} className="group rounded-xl border border-white/5 bg-white/5 p-3">
              <div className="flex items-center justify-between">
                <span className="text-xs text-white/40">{shortDate(version.created_at)}</span>
                <span className="flex gap-1 opacity-0 transition group-hover:opacity-100 group-focus-within:opacity-100">
                  <button type="button" title="Restaurar" aria-label="Restaurar" onClick={() => restore(version)} className="rounded p-1 text-white/60 hover:bg-white/10 hover:text-amber-400">
                    <RotateCcw size={14} />
                  </button>
                  <button type="button" title="Eliminar" aria-label="Eliminar" onClick={() => remove(version)} className="rounded p-1 text-white/60 hover:bg-white/10 hover:text-red-400">
                    <Trash2 size={14} />
                  </button>
                </span>
              </div>
              <p className="truncate text-sm font-medium text-white/85">{versionLabel(version.note)}</p>
            </li>
          ))}
        </ul>
      )}
    </SurfacePanelFrame>
  );
}
