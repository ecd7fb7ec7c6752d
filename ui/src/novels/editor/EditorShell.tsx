// The editor's full-window frame and the states shown in it before there is a text to edit; light enough
// to show while the editor's own code is still loading.
import { useRef, type ReactNode } from "react";
import { useInertBehind } from "@/frame/focus/useInertBehind";

/** Covers the whole window; nothing of the frame behind it can be reached with Tab meanwhile. */
export function Shell({ children }: { children: ReactNode }) {
  const view = useRef<HTMLDivElement>(null);
  useInertBehind(view);
  return (
    <div ref={view} data-testid="chapter-editor" className="fixed inset-0 z-[60] flex bg-background text-white">
      {children}
    </div>
  );
}

export function EditorLoading() {
  return (
    <Shell>
      <div className="m-auto h-10 w-10 animate-spin rounded-full border-2 border-brand border-t-transparent" role="status" aria-label="Cargando" />
    </Shell>
  );
}

/** A message in place of the editor, with the way back to the chapter list. */
export function EditorNotice({ message, onBack }: { message: string; onBack: () => void }) {
  return (
    <Shell>
      <div className="m-auto flex flex-col items-center gap-4">
        <p className="text-lg text-white/70">{message}</p>
        <button type="button" onClick={onBack} className="rounded-xl bg-brand px-4 py-2 text-sm font-semibold">
          VOLVER
        </button>
      </div>
    </Shell>
  );
}
