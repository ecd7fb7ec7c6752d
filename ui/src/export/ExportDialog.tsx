import { AlignLeft, BookOpen, Clock, FileText, FileType, Hash } from "lucide-react";
import { useState, type ComponentType } from "react";
import { cn } from "../frame/cn";
import { CloseButton, DialogShell } from "../frame/dialogs/DialogShell";
import { useModals } from "../frame/modals/ModalProvider";
import type { ExportFormat } from "./request";
import {
  coverToggleOn,
  FORMAT_BUTTONS,
  INITIAL_CHOICES,
  loadExportChapters,
  PAGE_FORMATS,
  runExport,
  visibleOptions,
  type ExportableNovel,
  type ExportChoices,
  type ExportRun,
} from "./runExport";
import { hasCover } from "./request";

const FORMAT_ICONS: Record<ExportFormat, ComponentType<{ size?: number; "aria-hidden"?: boolean }>> = {
  pdf: FileText,
  docx: FileType,
  epub: BookOpen,
  txt: AlignLeft,
  md: Hash,
};

export interface ExportDialogProps {
  isOpen: boolean;
  onClose: () => void;
  /** The novel row; with none, nothing is shown. */
  novel: ExportableNovel | null | undefined;
  /** Replaceable in tests; the chapter store by default. */
  loadChapters?: ExportRun["loadChapters"];
  write?: ExportRun["write"];
}

export function ExportDialog({ isOpen, onClose, novel, loadChapters = loadExportChapters, write }: ExportDialogProps) {
  const { showToast } = useModals();
  const [choices, setChoices] = useState<ExportChoices>(INITIAL_CHOICES);
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<number | null>(null);
  if (novel === null || novel === undefined) return null;

  const visible = visibleOptions(choices.format);
  const coverAvailable = hasCover(novel);
  const choose = (change: Partial<ExportChoices>) => setChoices((current) => ({ ...current, ...change }));

  const start = async () => {
    setBusy(true);
    setProgress(null);
    const outcome = await runExport(novel, choices, {
      loadChapters,
      write,
      showToast,
      onProgress: (done, total) => setProgress(total > 0 ? done / total : null),
    });
    setBusy(false);
    setProgress(null);
    if (outcome === "closed") onClose();
  };

  return (
    <DialogShell open={isOpen} onClose={onClose} label="Exportar Obra" width="max-w-2xl">
      <div className="flex items-start gap-4 p-6 pb-2">
        <div className="min-w-0 flex-1">
          <h2 className="text-2xl font-bold text-white">Exportar Obra</h2>
          <p className="mt-1 text-sm text-white/50">Convierte tu historia en un archivo profesional.</p>
        </div>
        <CloseButton onClick={onClose} />
      </div>

      <div className="space-y-6 px-6 py-4">
        <div className="grid grid-cols-5 gap-2" role="group" aria-label="Formato">
          {FORMAT_BUTTONS.map(({ format, label, caption }) => {
            const Icon = FORMAT_ICONS[format];
            const selected = choices.format === format;
            return (
              <button
                key={format}
                type="button"
                aria-pressed={selected}
                onClick={() => choose({ format })}
                className={cn(
                  "flex flex-col items-center gap-1 rounded-2xl border px-2 py-3 text-center transition",
                  selected ? "border-brand bg-brand/20 text-white" : "border-white/10 bg-white/5 text-white/60 hover:bg-white/10",
                )}
              >
                <Icon size={22} aria-hidden />
                <span className="text-sm font-semibold">{label}</span>
                <span className="text-[11px] text-white/50">{caption}</span>
              </button>
            );
          })}
        </div>

        {visible.cover && (
          <section className="space-y-2">
            <h3 className="text-xs font-semibold uppercase tracking-wider text-white/40">Opciones de Compilación</h3>
            <Toggle
              label="Incluir Portada del Proyecto"
              on={coverToggleOn(choices, novel)}
              disabled={!coverAvailable}
              onChange={(on) => choose({ includeCover: on })}
              note={coverAvailable ? undefined : "No se ha definido una portada en la configuración."}
            />
            {visible.pageToggles && (
              <>
                <Toggle label="Salto de página por capítulo" on={choices.pageBreak} onChange={(on) => choose({ pageBreak: on })} />
                <Toggle label="Incluir numeración de páginas" on={choices.pageNumbers} onChange={(on) => choose({ pageNumbers: on })} />
              </>
            )}
          </section>
        )}

        {visible.pageFormats && (
          <section className="space-y-2">
            <h3 className="text-xs font-semibold uppercase tracking-wider text-white/40">Dimensiones de Impresión</h3>
            <div className="grid grid-cols-2 gap-1 rounded-2xl bg-black/30 p-1" role="group" aria-label="Dimensiones de Impresión">
              {PAGE_FORMATS.map(({ id, label }) => (
                <button
                  key={id}
                  type="button"
                  aria-pressed={choices.pageFormat === id}
                  onClick={() => choose({ pageFormat: id })}
                  className={cn(
                    "rounded-xl px-3 py-2 text-sm transition",
                    choices.pageFormat === id ? "bg-brand text-white" : "text-white/60 hover:text-white",
                  )}
                >
                  {label}
                </button>
              ))}
            </div>
            <p className="text-xs text-white/40">{PAGE_FORMATS.find((p) => p.id === choices.pageFormat)?.hint}</p>
          </section>
        )}
      </div>

      <div className="space-y-2 p-6 pt-2">
        <button
          type="button"
          disabled={busy}
          onClick={() => void start()}
          className="flex w-full items-center justify-center gap-2 rounded-2xl bg-brand px-4 py-3 font-semibold text-white transition hover:brightness-110 disabled:opacity-60"
        >
          {busy ? (
            <>
              <Clock size={18} aria-hidden className="animate-spin" />
              Generando archivo...
            </>
          ) : (
            "Comenzar Exportación"
          )}
        </button>
        {busy && progress !== null && (
          <div role="progressbar" aria-valuemin={0} aria-valuemax={100} aria-valuenow={Math.round(progress * 100)} className="h-1 overflow-hidden rounded-full bg-white/10">
            <div className="h-full bg-brand transition-[width]" style={{ width: `${Math.round(progress * 100)}%` }} />
          </div>
        )}
      </div>
    </DialogShell>
  );
}

interface ToggleProps {
  label: string;
  on: boolean;
  onChange: (on: boolean) => void;
  disabled?: boolean;
  note?: string | undefined;
}

function Toggle({ label, on, onChange, disabled = false, note }: ToggleProps) {
  return (
    <div className="rounded-2xl border border-white/10 bg-white/5 px-4 py-3">
      <button
        type="button"
        role="switch"
        aria-checked={on}
        aria-disabled={disabled}
        onClick={() => {
          if (!disabled) onChange(!on);
        }}
        className={cn("flex w-full items-center justify-between gap-3 text-left text-sm text-white/80", disabled && "cursor-not-allowed opacity-60")}
      >
        <span>{label}</span>
        <span className={cn("relative h-5 w-9 shrink-0 rounded-full transition", on ? "bg-brand" : "bg-white/20")}>
          <span className={cn("absolute top-0.5 h-4 w-4 rounded-full bg-white transition-all", on ? "left-[18px]" : "left-0.5")} />
        </span>
      </button>
      {note !== undefined && <p className="mt-1 text-xs text-white/40">{note}</p>}
    </div>
  );
}
