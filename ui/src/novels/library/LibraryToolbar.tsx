import { ArrowUpDown, Check, LayoutGrid, List, Search } from "lucide-react";
import { useRef, useState } from "react";
import { cn } from "@/frame/cn";
import { useDismiss } from "../shared/useDismiss";
import { SORT_OPTIONS, type SortKey } from "./libraryRules";

export type LibraryView = "grid" | "list";

interface LibraryToolbarProps {
  filter: string;
  onFilterChange: (filter: string) => void;
  sortKey: SortKey;
  onSortKeyChange: (key: SortKey) => void;
  view: LibraryView;
  onViewChange: (view: LibraryView) => void;
}

export function LibraryToolbar({ filter, onFilterChange, sortKey, onSortKeyChange, view, onViewChange }: LibraryToolbarProps) {
  return (
    <div className="flex flex-wrap items-center gap-3">
      <label className="relative min-w-[220px] flex-1">
        <span className="sr-only">Filtrar novelas</span>
        <Search size={16} aria-hidden className="pointer-events-none absolute left-4 top-1/2 -translate-y-1/2 text-white/30" />
        <input
          type="text"
          value={filter}
          placeholder="Filtrar novelas..."
          onChange={(event) => onFilterChange(event.target.value)}
          className="w-full rounded-xl border border-white/10 bg-black/20 py-2.5 pl-11 pr-4 text-sm text-white outline-none transition placeholder:text-white/30 focus:border-brand"
        />
      </label>
      <SortControl sortKey={sortKey} onChange={onSortKeyChange} />
      <div className="flex rounded-xl border border-white/10 bg-black/20 p-1">
        <ViewButton label="Cuadrícula" active={view === "grid"} onClick={() => onViewChange("grid")} icon={LayoutGrid} />
        <ViewButton label="Lista" active={view === "list"} onClick={() => onViewChange("list")} icon={List} />
      </div>
    </div>
  );
}

function SortControl({ sortKey, onChange }: { sortKey: SortKey; onChange: (key: SortKey) => void }) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  useDismiss(open, root, () => setOpen(false));
  return (
    <div ref={root} className="relative">
      <button
        type="button"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label="Ordenar"
        onClick={() => setOpen((current) => !current)}
        className="flex items-center gap-2 rounded-xl border border-white/10 bg-black/20 px-4 py-2.5 text-sm text-white/70 transition hover:text-white"
      >
        <ArrowUpDown size={16} aria-hidden />
        {SORT_OPTIONS.find((option) => option.key === sortKey)?.label}
      </button>
      {open && (
        <div role="menu" className="absolute right-0 top-full z-30 mt-2 w-52 overflow-hidden rounded-xl border border-white/10 bg-surface py-1 shadow-2xl">
          <p className="px-4 pb-1 pt-2 text-[11px] font-semibold uppercase tracking-wider text-white/40">Ordenar por</p>
          {SORT_OPTIONS.map((option) => (
            <button
              key={option.key}
              type="button"
              role="menuitemradio"
              aria-checked={option.key === sortKey}
              onClick={() => {
                onChange(option.key);
                setOpen(false);
              }}
              className={cn(
                "flex w-full items-center justify-between px-4 py-2 text-left text-sm transition-colors",
                option.key === sortKey ? "bg-brand/15 text-brand" : "text-white/70 hover:bg-white/5 hover:text-white",
              )}
            >
              {option.label}
              {option.key === sortKey && <Check size={14} aria-hidden />}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}

interface ViewButtonProps {
  label: string;
  active: boolean;
  onClick: () => void;
  icon: typeof LayoutGrid;
}

function ViewButton({ label, active, onClick, icon: Icon }: ViewButtonProps) {
  return (
    <button
      type="button"
      title={label}
      aria-label={label}
      aria-pressed={active}
      onClick={onClick}
      className={cn("rounded-lg p-2 transition", active ? "bg-brand text-white" : "text-white/50 hover:text-white")}
    >
      <Icon size={16} aria-hidden />
    </button>
  );
}
