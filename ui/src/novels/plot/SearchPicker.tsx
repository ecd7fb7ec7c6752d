import { ChevronDown, Search } from "lucide-react";
import { useCallback, useRef, useState, type ReactNode } from "react";
import { cn } from "@/frame/cn";
import { useDismiss } from "../shared/useDismiss";
import { matching } from "./boardRules";

export interface SearchPickerProps<T> {
  /** The button's text. */
  label: ReactNode;
  icon: ReactNode;
  /** Names the list for assistive technology. */
  listLabel: string;
  entries: readonly T[];
  nameOf: (entry: T) => string;
  keyOf: (entry: T) => string | number;
  searchPlaceholder: string;
  emptyText: string;
  /** The "all" entry at the head of the list, when the picker has one. */
  allEntry?: { label: string; onChoose: () => void };
  onChoose: (entry: T) => void;
  className?: string;
  align?: "left" | "right";
}

/** A button that opens a searchable list; it closes on a choice or a press outside it. */
export function SearchPicker<T>(props: SearchPickerProps<T>) {
  const { label, icon, listLabel, entries, nameOf, keyOf, searchPlaceholder, emptyText, allEntry, onChoose, className, align = "left" } = props;
  const [open, setOpen] = useState(false);
  const [search, setSearch] = useState("");
  const box = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useDismiss(open, box, close);
  const shown = open ? matching(entries, search, nameOf) : [];
  const choose = (action: () => void) => {
    action();
    setOpen(false);
  };
  return (
    <div ref={box} className="relative">
      <button
        type="button"
        aria-expanded={open}
        onClick={() => setOpen((was) => !was)}
        className={cn(
          "flex items-center gap-2 rounded-xl border border-white/10 bg-black/40 px-3 py-2 text-xs font-semibold text-white/80 backdrop-blur transition hover:bg-white/10 hover:text-white",
          className,
        )}
      >
        {icon}
        <span className="max-w-[160px] truncate">{label}</span>
        <ChevronDown size={14} aria-hidden className={cn("transition", open && "rotate-180")} />
      </button>
      {open && (
        <div
          className={cn(
            "absolute top-full z-20 mt-2 w-64 overflow-hidden rounded-xl border border-white/10 bg-[#16181d] shadow-2xl",
            align === "right" ? "right-0" : "left-0",
          )}
        >
          <label className="flex items-center gap-2 border-b border-white/5 px-3 py-2">
            <Search size={14} aria-hidden className="text-white/40" />
            <input
              autoFocus
              value={search}
              placeholder={searchPlaceholder}
              onChange={(event) => setSearch(event.target.value)}
              className="w-full bg-transparent text-sm text-white outline-none placeholder:text-white/30"
            />
          </label>
          <ul role="listbox" aria-label={listLabel} className="max-h-64 overflow-y-auto py-1">
            {allEntry && (
              <li role="option" aria-selected={false}>
                <button type="button" onClick={() => choose(allEntry.onChoose)} className={ENTRY}>
                  {allEntry.label}
                </button>
              </li>
            )}
            {shown.map((entry) => (
              <li key={keyOf(entry)} role="option" aria-selected={false}>
                <button type="button" onClick={() => choose(() => onChoose(entry))} className={ENTRY}>
                  {nameOf(entry)}
                </button>
              </li>
            ))}
            {shown.length === 0 && <li className="px-3 py-2 text-xs italic text-white/40">{emptyText}</li>}
          </ul>
        </div>
      )}
    </div>
  );
}

const ENTRY = "block w-full truncate px-3 py-2 text-left text-sm text-white/80 transition hover:bg-white/5 hover:text-white";
