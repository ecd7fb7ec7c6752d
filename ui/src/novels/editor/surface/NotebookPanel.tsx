import { NotebookPen } from "lucide-react";
import { SurfacePanelFrame } from "./SurfacePanelFrame";
import type { Notebook } from "./useNotebook";
import { cn } from "@/frame/cn";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";

const FIELD = cn(COMPACT_FIELD_CLASS, "resize-none p-3");

export function NotebookPanel({ notebook, onClose }: { notebook: Notebook; onClose: () => void }) {
  return (
    <SurfacePanelFrame label="Cuaderno" heading={<><NotebookPen size={15} /> Cuaderno</>} onClose={onClose}>
      <label className="mb-1 block text-xs font-bold uppercase tracking-wider text-white/50" htmlFor="notebook-outline">
        Esquema
      </label>
      <textarea
        id="notebook-outline"
        className={`${FIELD} mb-4 h-48`}
        placeholder="Outline..."
        value={notebook.summary}
        disabled={!notebook.available}
        onChange={(event) => notebook.setSummary(event.target.value)}
      />
      <label className="mb-1 block text-xs font-bold uppercase tracking-wider text-white/50" htmlFor="notebook-notes">
        Notas
      </label>
      <textarea
        id="notebook-notes"
        className={`${FIELD} h-64`}
        placeholder="Scratchpad..."
        value={notebook.notes}
        disabled={!notebook.available}
        onChange={(event) => notebook.setNotes(event.target.value)}
      />
    </SurfacePanelFrame>
  );
}
