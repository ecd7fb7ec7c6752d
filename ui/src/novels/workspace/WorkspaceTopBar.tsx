import { Archive, ArchiveRestore, ArrowLeft, Download, MoreHorizontal, Pencil, Trash2, type LucideIcon } from "lucide-react";
import { cn } from "@/frame/cn";

interface WorkspaceTopBarProps {
  archived: boolean;
  menuOpen: boolean;
  onBack: () => void;
  onEdit: () => void;
  onToggleMenu: () => void;
  onToggleArchive: () => void;
  /** Absent until the export dialog can be opened from here. */
  onExport?: () => void;
  onDeleteAll: () => void;
}

/** "VOLVER" on the left; the edit button and the novel menu on the right. */
export function WorkspaceTopBar({ archived, menuOpen, onBack, onEdit, onToggleMenu, onToggleArchive, onExport, onDeleteAll }: WorkspaceTopBarProps) {
  return (
    <div className="flex items-center justify-between">
      <button
        type="button"
        onClick={onBack}
        className="flex items-center gap-2 rounded-xl px-3 py-2 text-xs font-bold tracking-widest text-white/60 transition hover:bg-white/5 hover:text-white"
      >
        <ArrowLeft size={16} aria-hidden />
        VOLVER
      </button>
      <div className="relative flex items-center gap-2">
        <IconButton label="Editar novela" icon={Pencil} onClick={onEdit} />
        <IconButton label="Menú de la novela" icon={MoreHorizontal} onClick={onToggleMenu} active={menuOpen} expanded={menuOpen} />
        {menuOpen && (
          <div role="menu" aria-label="Menú de la novela" className="absolute right-0 top-full z-30 mt-2 w-72 overflow-hidden rounded-2xl border border-white/10 bg-surface p-2 shadow-2xl">
            <NovelMenuEntry
              icon={archived ? ArchiveRestore : Archive}
              label={archived ? "Desarchivar Novela" : "Archivar Novela"}
              line="Mover a la sección de archivados"
              onClick={onToggleArchive}
            />
            {onExport && (
              <NovelMenuEntry icon={Download} label="Exportar Obra" line="Crea un archivo profesional (PDF, Word, EPUB)" onClick={onExport} />
            )}
            <div className="my-1 border-t border-white/5" />
            <NovelMenuEntry icon={Trash2} label="Eliminar Todo" line="Esta acción es irreversible" onClick={onDeleteAll} danger />
          </div>
        )}
      </div>
    </div>
  );
}

interface IconButtonProps {
  label: string;
  icon: LucideIcon;
  onClick: () => void;
  active?: boolean;
  expanded?: boolean;
}

function IconButton({ label, icon: Icon, onClick, active = false, expanded }: IconButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-expanded={expanded}
      onClick={onClick}
      className={cn(
        "rounded-xl border border-white/10 p-2.5 transition",
        active ? "bg-brand text-white" : "bg-white/5 text-white/70 hover:bg-white/10 hover:text-white",
      )}
    >
      <Icon size={18} aria-hidden />
    </button>
  );
}

interface NovelMenuEntryProps {
  icon: LucideIcon;
  label: string;
  line: string;
  onClick: () => void;
  danger?: boolean;
}

function NovelMenuEntry({ icon: Icon, label, line, onClick, danger = false }: NovelMenuEntryProps) {
  return (
    <button
      type="button"
      role="menuitem"
      onClick={onClick}
      className={cn("flex w-full items-start gap-3 rounded-xl px-3 py-2.5 text-left transition", danger ? "hover:bg-red-500/10" : "hover:bg-white/5")}
    >
      <Icon size={18} aria-hidden className={cn("mt-0.5 shrink-0", danger ? "text-red-400" : "text-brand")} />
      <span>
        <span className={cn("block text-sm font-semibold", danger ? "text-red-400" : "text-white")}>{label}</span>
        <span className="block text-xs text-white/40">{line}</span>
      </span>
    </button>
  );
}
