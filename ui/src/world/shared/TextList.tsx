import { X } from "lucide-react";
import type { ReactNode } from "react";
import type { PromptOptions } from "@/frame/dialogs/PromptDialog";
import { removedAt } from "./listRules";

export interface TextListProps {
  label: string;
  entries: readonly string[];
  onChange: (entries: string[]) => void;
  /** The quick prompt that asks for a new entry; its text is appended unless empty. */
  ask: Omit<PromptOptions, "onConfirm">;
  prompt: (options: PromptOptions) => void;
  addLabel?: string;
  empty: string;
  /** "chips" lays the entries out in a row. */
  layout?: "rows" | "chips";
  icon?: ReactNode;
  /** The label only names the group (a section title above already shows it). */
  hideLabel?: boolean;
}

/** A list of texts filled through the quick prompt, each entry with a remove button (removed by position). */
export function TextList({ label, entries, onChange, ask, prompt, addLabel = "[+] Añadir", empty, layout = "rows", icon, hideLabel = false }: TextListProps) {
  const add = () =>
    prompt({
      ...ask,
      onConfirm: (text) => {
        if (text !== "") onChange([...entries, text]);
      },
    });
  return (
    <div role="group" aria-label={label}>
      <div className="mb-3 flex items-center justify-between gap-3">
        <span className="flex items-center gap-2 text-xs font-semibold uppercase tracking-wider text-white/50">
          {icon}
          {hideLabel ? null : label}
        </span>
        <button type="button" onClick={add} className="rounded-lg px-2 py-1 text-[11px] font-bold text-brand hover:bg-brand/15">
          {addLabel}
        </button>
      </div>
      {entries.length === 0 ? (
        <p className="text-xs italic text-white/30">{empty}</p>
      ) : (
        <ul className={layout === "chips" ? "flex flex-wrap gap-2" : "space-y-2"}>
          {entries.map((entry, index) => (
            <li
              key={`${index}-${entry}`}
              className={
                layout === "chips"
                  ? "flex items-center gap-1.5 rounded-lg bg-brand/15 py-1 pl-3 pr-1 text-xs font-semibold text-white/90"
                  : "flex items-center justify-between gap-3 rounded-xl bg-white/[0.04] px-3 py-2 text-sm text-white/80"
              }
            >
              <span>{entry}</span>
              <button type="button" aria-label={`Quitar ${entry}`} onClick={() => onChange(removedAt(entries, index))} className="rounded p-1 text-white/40 hover:bg-white/10 hover:text-white">
                <X size={12} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

/** The "[+] …" add button of a section, opening the quick prompt. */
export function PromptButton({ children, onClick }: { children: ReactNode; onClick: () => void }) {
  return (
    <button type="button" onClick={onClick} className="flex items-center gap-1 rounded-lg px-2 py-1 text-[11px] font-bold text-brand hover:bg-brand/15">
      {children}
    </button>
  );
}
