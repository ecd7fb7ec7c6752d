import { Archive, ArchiveRestore, Download, MoreVertical, Trash2 } from "lucide-react";
import { useRef, type MouseEvent } from "react";
import { cn } from "@/frame/cn";
import { MenuEntry } from "../shared/MenuEntry";
import { useDismiss } from "../shared/useDismiss";
import type { LibraryEntry } from "./libraryRules";

export interface NovelActions {
  /** Absent until the export dialog can be opened from here. */
  onExport?: (entry: LibraryEntry) => void;
  onArchive: (entry: LibraryEntry) => void;
  onDelete: (entry: LibraryEntry) => void;
}

interface NovelActionMenuProps extends NovelActions {
  entry: LibraryEntry;
  open: boolean;
  onToggle: (id: number) => void;
  onClose: () => void;
  /** Shown only under the pointer (or while open) in the grid; always in the table. */
  revealOnHover: boolean;
}

// Clicks on the button and inside the menu never reach the card or row below.
const keepInside = (event: MouseEvent) => event.stopPropagation();

/** The "…" button of one novel and its menu: export, archive or unarchive, delete. */
export function NovelActionMenu({ entry, open, onToggle, onClose, revealOnHover, onExport, onArchive, onDelete }: NovelActionMenuProps) {
  const root = useRef<HTMLDivElement>(null);
  useDismiss(open, root, onClose);

  const run = (action: (entry: LibraryEntry) => void) => () => {
    onClose();
    action(entry);
  };

  return (
    <div ref={root} className="relative" onClick={keepInside}>
      <button
        type="button"
        aria-label={`Acciones de ${entry.title}`}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={() => onToggle(entry.id)}
        className={cn(
          "rounded-lg bg-black/50 p-1.5 text-white/80 backdrop-blur transition hover:bg-black/70 hover:text-white",
          revealOnHover && !open && "opacity-0 group-hover:opacity-100 focus-visible:opacity-100",
        )}
      >
        <MoreVertical size={16} aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          aria-label={`Acciones de ${entry.title}`}
          className="absolute right-0 top-full z-30 mt-2 w-48 overflow-hidden rounded-xl border border-white/10 bg-surface py-1 shadow-2xl"
        >
          {onExport && <MenuEntry icon={Download} label="Exportar" onClick={run(onExport)} />}
          <MenuEntry
            icon={entry.status === "archived" ? ArchiveRestore : Archive}
            label={entry.status === "archived" ? "Desarchivar" : "Archivar"}
            onClick={run(onArchive)}
          />
          <MenuEntry icon={Trash2} label="Eliminar" onClick={run(onDelete)} danger />
        </div>
      )}
    </div>
  );
}
