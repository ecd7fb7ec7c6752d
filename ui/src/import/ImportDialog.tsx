// "Importar Manuscrito": choose a file (or a Manuskript project), see the chapters it gives, change them,
// store them. The window's own file chooser opens from the file fields (WebKitGTK shows the system's).
import { FileUp, FolderOpen, Loader2, TriangleAlert } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { DialogFooter, DialogHeader, DialogShell } from "@/frame/dialogs/DialogShell";
import { useModals } from "@/frame/modals/ModalProvider";
import type { ChapterFormat } from "./model";
import { PreviewPanel } from "./PreviewPanel";
import { confirmText, doneToast, STAGE_TEXTS } from "./previewRules";
import { ACCEPTED_FILES } from "./readers/formats";
import { useImport, type ImportFlow, type ImportInto } from "./useImport";

export interface ImportDialogProps {
  isOpen: boolean;
  onClose: () => void;
  format: ChapterFormat;
  into: ImportInto;
  /** The library also takes Manuskript projects (they become a new novel). */
  allowManuskript?: boolean;
  onImported: (novelId: number) => void;
}

const BUTTON = "flex items-center gap-2 rounded-xl px-5 py-3 text-sm font-bold transition";

/** The preview's list fills what the window leaves under the dialog's other parts. */
function useListHeight(): number {
  const measure = () => (typeof window === "undefined" ? 400 : Math.max(160, Math.min(520, window.innerHeight - 440)));
  const [height, setHeight] = useState(measure);
  useEffect(() => {
    const onResize = () => setHeight(measure());
    window.addEventListener("resize", onResize);
    return () => window.removeEventListener("resize", onResize);
  }, []);
  return height;
}

export function ImportDialog({ isOpen, onClose, format, into, allowManuskript = false, onImported }: ImportDialogProps) {
  const { showToast } = useModals();
  const onStored = useCallback(
    (novelId: number, chapters: number) => {
      showToast(doneToast(chapters, into.kind), "success");
      onImported(novelId);
    },
    [showToast, into.kind, onImported],
  );
  const flow = useImport(format, into, onStored);
  const listHeight = useListHeight();
  const { step } = flow;
  const close = () => {
    flow.reset();
    onClose();
  };
  const busy = step.kind === "working";

  return (
    <DialogShell open={isOpen} onClose={busy ? () => undefined : close} label="Importar Manuscrito" width="max-w-3xl" closeOnBackdrop={false}>
      <DialogHeader
        Icon={FileUp}
        title="Importar Manuscrito"
        description={step.kind === "preview" ? step.preview.doc.fileName : "Trae tu novela desde Word, OpenDocument, Markdown, texto, HTML o EPUB."}
        onClose={busy ? () => undefined : close}
      />
      <div className="px-6 pb-6">
        {step.kind === "choose" && <ChooseStep flow={flow} allowManuskript={allowManuskript} />}
        {step.kind === "working" && (
          <div className="flex flex-col items-center gap-4 py-10 text-white/70" role="status" aria-live="polite">
            <Loader2 className="animate-spin text-brand" size={32} aria-hidden />
            <p>{STAGE_TEXTS[step.stage]}</p>
            {step.showProgress && (
              <div className="h-2 w-64 overflow-hidden rounded-full bg-white/10" role="progressbar" aria-label="Progreso de la importación" aria-valuemin={0} aria-valuemax={100} aria-valuenow={step.total > 0 ? Math.round((step.done / step.total) * 100) : undefined}>
                <div className={step.total > 0 ? "h-full bg-brand transition-all" : "h-full w-1/3 animate-pulse bg-brand"} style={step.total > 0 ? { width: `${Math.round((step.done / step.total) * 100)}%` } : undefined} />
              </div>
            )}
          </div>
        )}
        {step.kind === "refused" && (
          <div className="space-y-4 py-4">
            <p role="alert" className="flex items-start gap-3 rounded-2xl border border-red-500/30 bg-red-500/10 px-4 py-3 text-sm text-red-200">
              <TriangleAlert size={18} aria-hidden className="mt-0.5 shrink-0" />
              {step.message}
            </p>
            <p className="text-sm text-white/50">No se ha guardado nada.</p>
            <button type="button" onClick={flow.reset} className={`${BUTTON} bg-white/10 text-white hover:bg-white/15`}>
              Elegir otro archivo
            </button>
          </div>
        )}
        {step.kind === "preview" && (
          <>
            <PreviewPanel preview={step.preview} into={into} flow={flow} listHeight={listHeight} />
            {step.error !== null && (
              <p role="alert" className="mt-3 text-sm text-red-300">
                {step.error}
              </p>
            )}
          </>
        )}
      </div>
      {step.kind === "preview" && (
        <DialogFooter sticky onCancel={close} onConfirm={() => void flow.confirm()} confirmText={confirmText(step.preview.chapters.length)} />
      )}
    </DialogShell>
  );
}

function ChooseStep({ flow, allowManuskript }: { flow: ImportFlow; allowManuskript: boolean }) {
  const fileInput = useRef<HTMLInputElement>(null);
  const projectFile = useRef<HTMLInputElement>(null);
  const projectFolder = useRef<HTMLInputElement>(null);
  useEffect(() => {
    // Not a React attribute: the folder chooser of WebKit and Chromium.
    projectFolder.current?.setAttribute("webkitdirectory", "");
  }, []);
  const take = (input: HTMLInputElement, use: (files: File[]) => void) => {
    const files = [...(input.files ?? [])];
    input.value = ""; // so the same file can be chosen again
    if (files.length > 0) use(files);
  };
  return (
    <div className="space-y-6 py-2">
      <div className="rounded-2xl border border-dashed border-white/15 bg-black/20 p-6 text-center">
        <p className="mb-4 text-sm text-white/60">Verás los capítulos que se crearán, y podrás cambiarlos, antes de que se guarde nada.</p>
        <button type="button" onClick={() => fileInput.current?.click()} className={`${BUTTON} mx-auto bg-brand text-white shadow-lg hover:brightness-110`}>
          <FileUp size={18} aria-hidden />
          Elegir archivo
        </button>
        <input
          ref={fileInput}
          type="file"
          hidden
          accept={ACCEPTED_FILES}
          data-testid="import-file"
          onChange={(event) => take(event.currentTarget, ([file]) => file !== undefined && flow.chooseFile(file))}
        />
      </div>
      {allowManuskript && (
        <div className="rounded-2xl border border-white/10 bg-black/10 p-5">
          <h3 className="font-semibold text-white">Importar desde Manuskript</h3>
          <p className="mb-4 mt-1 text-sm text-white/55">
            El proyecto se convierte en una novela: sus textos en capítulos, sus personajes, su mundo y sus tramas.
          </p>
          <div className="flex flex-wrap gap-3">
            <button type="button" onClick={() => projectFile.current?.click()} className={`${BUTTON} bg-white/10 text-white hover:bg-white/15`}>
              <FileUp size={16} aria-hidden />
              Archivo .msk
            </button>
            <button type="button" onClick={() => projectFolder.current?.click()} className={`${BUTTON} bg-white/10 text-white hover:bg-white/15`}>
              <FolderOpen size={16} aria-hidden />
              Carpeta del proyecto
            </button>
          </div>
          <input ref={projectFile} type="file" hidden accept=".msk" data-testid="import-msk" onChange={(event) => take(event.currentTarget, ([file]) => file !== undefined && flow.chooseFile(file))} />
          <input ref={projectFolder} type="file" hidden multiple data-testid="import-msk-folder" onChange={(event) => take(event.currentTarget, flow.chooseProject)} />
        </div>
      )}
    </div>
  );
}
