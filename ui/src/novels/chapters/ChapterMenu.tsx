import { Archive, ArchiveRestore, FileText, FileType, MoreVertical, Trash2 } from "lucide-react";
import type { MouseEvent } from "react";
import { cn } from "@/frame/cn";
import { MenuEntry } from "../shared/MenuEntry";

export interface ChapterMenuActions {
  onToggleArchive: () => void;
  onExportPdf: () => void;
  onExportWord: () => void;
  onDelete: () => void;
}

interface ChapterMenuProps extends ChapterMenuActions {
  title: string;
  archived: boolean;
  open: boolean;
  onToggle: () => void;
  align: "left" | "right";
  /** The list shows the button only under the pointer; the grid always. */
  revealOnHover: boolean;
}

// Clicks on the button or in the menu never open the chapter.
const keepInside = (event: MouseEvent) => event.stopPropagation();

export function ChapterMenu({ title, archived, open, onToggle, align, revealOnHover, ...actions }: ChapterMenuProps) {
  return (
    <div className="relative" onClick={keepInside}>
      <button
        type="button"
        aria-label={`Acciones de ${title}`}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={onToggle}
        className={cn(
          "rounded-lg p-1.5 text-white/50 transition hover:bg-white/10 hover:text-white",
          revealOnHover && !open && "opacity-0 group-hover:opacity-100 focus-visible:opacity-100",
        )}
      >
        <MoreVertical size={16} aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          aria-label={`Acciones de ${title}`}
          className={cn(
            "absolute top-full z-30 mt-2 w-48 overflow-hidden rounded-xl border border-white/10 bg-surface py-1 shadow-2xl",
            align === "left" ? "left-0" : "right-0",
          )}
        >
          <MenuEntry icon={archived ? ArchiveRestore : Archive} label={archived ? "Desarchivar" : "Archivar"} onClick={actions.onToggleArchive} />
          <MenuEntry icon={FileText} label="Exportar PDF" onClick={actions.onExportPdf} />
          <MenuEntry icon={FileType} label="Exportar Word" onClick={actions.onExportWord} />
          <MenuEntry icon={Trash2} label="Eliminar" onClick={actions.onDelete} danger />
        </div>
      )}
    </div>
  );
}
