import { Archive, ArchiveRestore, Download, Trash2 } from "lucide-react";
import { isArchived } from "@/data/records";
import { ActionMenu } from "../shared/ActionMenu";
import { MenuEntry } from "../shared/MenuEntry";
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

/** The "…" button of one novel and its menu: export, archive or unarchive, delete. */
export function NovelActionMenu({ entry, open, onToggle, onClose, revealOnHover, onExport, onArchive, onDelete }: NovelActionMenuProps) {
  const run = (action: (entry: LibraryEntry) => void) => () => {
    onClose();
    action(entry);
  };

  return (
    <ActionMenu
      label={`Acciones de ${entry.title}`}
      open={open}
      onToggle={() => onToggle(entry.id)}
      onDismiss={onClose}
      revealOnHover={revealOnHover}
      buttonTone="bg-black/50 text-white/80 backdrop-blur hover:bg-black/70 hover:text-white"
    >
      {onExport && <MenuEntry icon={Download} label="Exportar" onClick={run(onExport)} />}
      <MenuEntry
        icon={isArchived(entry) ? ArchiveRestore : Archive}
        label={isArchived(entry) ? "Desarchivar" : "Archivar"}
        onClick={run(onArchive)}
      />
      <MenuEntry icon={Trash2} label="Eliminar" onClick={run(onDelete)} danger />
    </ActionMenu>
  );
}
