import { Check } from "lucide-react";
import { cn } from "@/frame/cn";
import { hasId, toggledId } from "./sheetRules";

export interface CheckListProps {
  label: string;
  entities: ReadonlyArray<{ id: number; name?: string | null; type?: string | null }>;
  chosen: readonly (number | string)[];
  onChange: (ids: Array<number | string>) => void;
  empty: string;
  /** Show each entity's type under its name (cards). */
  withType?: boolean;
}

/** One checkbox card per entity, adding or removing its id in a list. */
export function CheckList({ label, entities, chosen, onChange, empty, withType = false }: CheckListProps) {
  if (entities.length === 0) return <p className="text-xs italic text-white/30">{empty}</p>;
  return (
    <ul role="group" aria-label={label} className="grid gap-2 sm:grid-cols-2 lg:grid-cols-3">
      {entities.map((entity) => {
        const checked = hasId(chosen, entity.id);
        return (
          <li key={entity.id}>
            <label className={cn("flex cursor-pointer items-center gap-3 rounded-xl border px-3 py-2.5 transition", checked ? "border-brand bg-brand/15" : "border-white/10 bg-white/[0.03] hover:border-white/20")}>
              <input type="checkbox" className="peer sr-only" checked={checked} onChange={() => onChange(toggledId([...chosen], entity.id))} />
              <span aria-hidden className={cn("flex h-5 w-5 shrink-0 items-center justify-center rounded-md border", checked ? "border-brand bg-brand text-white" : "border-white/20")}>
                {checked && <Check size={12} />}
              </span>
              <span className="min-w-0">
                <span className="block truncate text-sm text-white/85">{entity.name}</span>
                {withType && <span className="block truncate text-[10px] uppercase tracking-wider text-white/40">{entity.type}</span>}
              </span>
            </label>
          </li>
        );
      })}
    </ul>
  );
}
