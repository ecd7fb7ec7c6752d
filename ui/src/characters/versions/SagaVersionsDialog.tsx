// "Versiones de Saga": the other versions of this character across novels, with their biographies.
import { History, RefreshCw } from "lucide-react";
import { sameId } from "@/data/ids";
import { cn } from "@/frame/cn";
import { DialogHeader, DialogShell } from "@/frame/dialogs/DialogShell";
import { useModals } from "@/frame/modals/ModalProvider";
import type { CharacterRow, NovelRow } from "../sheet/sheetTypes";
import { sagaVersions } from "./versionRules";

interface SagaVersionsDialogProps {
  open: boolean;
  onClose: () => void;
  current: CharacterRow;
  parentId: unknown;
  allCharacters: readonly CharacterRow[];
  allNovels: readonly NovelRow[];
  /** Copies a version's biography into the working row. */
  onSyncBiography: (biography: string) => void;
}

function localDate(stamp: unknown): string {
  if (typeof stamp !== "string" || stamp === "") return "---";
  const date = new Date(stamp.includes("T") ? stamp : `${stamp.replace(" ", "T")}Z`);
  return Number.isNaN(date.getTime()) ? "---" : date.toLocaleDateString();
}

export function SagaVersionsDialog({ open, onClose, current, parentId, allCharacters, allNovels, onSyncBiography }: SagaVersionsDialogProps) {
  const { showToast } = useModals();
  const candidates = allCharacters.length > 0 ? allCharacters : [current];
  const versions = open ? sagaVersions(current, parentId, candidates) : [];
  const titleOf = (novelId: unknown) => allNovels.find((novel) => sameId(novel.id, novelId))?.title;

  return (
    <DialogShell open={open} onClose={onClose} label="Evolución en la Saga" width="max-w-2xl">
      <DialogHeader Icon={History} title="Evolución en la Saga" description={`Cronología de cambios para ${current.name ?? ""}`} onClose={onClose} />
      <div className="px-6 pb-2">
        {versions.length === 0 ? (
          <div className="flex flex-col items-center gap-3 py-10 text-center">
            <History size={36} aria-hidden className="text-white/20" />
            <p className="font-bold text-white">Sin Variaciones de Saga</p>
            <p className="max-w-sm text-sm text-white/50">Este personaje aún no tiene otras versiones registradas en la cronología global de tus obras.</p>
          </div>
        ) : (
          <ol className="relative space-y-4 border-l border-white/10 pl-6">
            {versions.map(({ character, current: isCurrent, localDuplicate }) => (
              <li key={String(character.id)} data-testid="saga-version" className={cn("rounded-2xl border p-4", isCurrent ? "border-brand/40 bg-brand/10" : "border-white/5 bg-black/20")}>
                <div className="flex flex-wrap items-start justify-between gap-3">
                  <div>
                    <p className="font-bold text-white">{titleOf(character.novel_id) ?? "Proyecto Desconocido"}</p>
                    <div className="mt-1 flex flex-wrap gap-2 text-[10px] font-bold uppercase tracking-widest">
                      <span className={isCurrent ? "text-brand" : "text-white/50"}>{isCurrent ? "Instancia Actual" : "Versión Relacionada"}</span>
                      {localDuplicate && <span className="text-amber-300">Duplicado Local</span>}
                    </div>
                  </div>
                  <div className="text-right text-[10px] uppercase tracking-widest text-white/40">
                    <p>Sincronizado</p>
                    <p className="text-white/60">{localDate(character.updated_at)}</p>
                  </div>
                </div>
                <p className="mt-3 line-clamp-2 text-sm text-white/60">{character.description || "Este personaje no tiene una descripción base en esta entrega."}</p>
                <div className="mt-3 flex items-center justify-between gap-3">
                  <span className="text-xs font-semibold text-white/50">{character.role || "Papel Variable"}</span>
                  {!isCurrent && (
                    <button
                      type="button"
                      onClick={() => {
                        if (typeof character.biography === "string" && character.biography !== "") onSyncBiography(character.biography);
                        showToast(`Datos base sincronizados desde ${titleOf(character.novel_id) ?? "la saga"}`, "success");
                      }}
                      className="flex items-center gap-1.5 rounded-lg border border-white/10 px-3 py-1.5 text-xs font-bold text-white/70 hover:bg-white/5 hover:text-white"
                    >
                      <RefreshCw size={12} aria-hidden />
                      Sincronizar Historia
                    </button>
                  )}
                </div>
              </li>
            ))}
          </ol>
        )}
      </div>
      <div className="mt-4 flex flex-wrap items-center justify-between gap-4 border-t border-white/5 bg-black/20 px-6 py-4">
        <p className="max-w-md text-xs text-white/40">
          Las variaciones de saga permiten que un personaje evolucione a través de diferentes libros manteniendo su esencia y conexiones.
        </p>
        <button
          type="button"
          onClick={() => {
            onClose();
            showToast("Usa la 'Biblioteca de la Saga' para importar o crear variaciones vinculadas.", "success");
          }}
          className="rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white"
        >
          Vincular Nueva Variación
        </button>
      </div>
    </DialogShell>
  );
}
