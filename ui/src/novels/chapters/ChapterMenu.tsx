import { Archive, ArchiveRestore, FileText, FileType, Trash2 } from "lucide-react";
import { ActionMenu } from "../shared/ActionMenu";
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

// The menu's clicks stay inside it (ActionMenu), so they never open the chapter.
export function ChapterMenu({ title, archived, open, onToggle, align, revealOnHover, ...actions }: ChapterMenuProps) {
  return (
    <ActionMenu
      label={`Acciones de ${title}`}
      open={open}
      onToggle={onToggle}
      align={align}
      revealOnHover={revealOnHover}
      buttonTone="text-white/50 hover:bg-white/10 hover:text-white"
    >
      <MenuEntry icon={archived ? ArchiveRestore : Archive} label={archived ? "Desarchivar" : "Archivar"} onClick={actions.onToggleArchive} />
      <MenuEntry icon={FileText} label="Exportar PDF" onClick={actions.onExportPdf} />
      <MenuEntry icon={FileType} label="Exportar Word" onClick={actions.onExportWord} />
      <MenuEntry icon={Trash2} label="Eliminar" onClick={actions.onDelete} danger />
    </ActionMenu>
  );
}
