import { Search, X } from "lucide-react";
import { useState, type ReactNode } from "react";
import { FieldLabel } from "@/frame/forms/FieldLabel";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { chosenEntities, offeredEntities, type Named } from "./pickerRules";

export interface EntityPickerProps<T extends Named> {
  label: string;
  entities: readonly T[];
  chosen: readonly (number | string)[];
  onChange: (ids: Array<number | string>) => void;
  searchPlaceholder: string;
  /** Shown when nothing chosen exists. */
  emptyText?: string;
  noMatch?: string;
  chipIcon?: ReactNode;
}

/** Chosen entities as chips with a remove button, and a search that offers the others by name. */
export function EntityPicker<T extends Named>({ label, entities, chosen, onChange, searchPlaceholder, emptyText, noMatch = "No se encontraron resultados", chipIcon }: EntityPickerProps<T>) {
  const [search, setSearch] = useState("");
  const shown = chosenEntities(entities, chosen);
  const offered = offeredEntities(entities, chosen, search);
  return (
    <div role="group" aria-label={label}>
      <FieldLabel>{label}</FieldLabel>
      <div className="mb-2 flex min-h-[2rem] flex-wrap gap-2">
        {shown.length === 0 && emptyText !== undefined && <span className="text-xs text-white/30">{emptyText}</span>}
        {shown.map((entity) => (
          <span key={entity.id} className="flex items-center gap-1.5 rounded-lg bg-brand/15 py-1 pl-2.5 pr-1 text-xs font-semibold text-white/90">
            {chipIcon}
            {entity.name}
            <button
              type="button"
              aria-label={`Quitar ${entity.name ?? ""}`}
              onClick={() => onChange(chosen.filter((id) => Number(id) !== Number(entity.id)))}
              className="rounded p-0.5 text-white/50 hover:bg-white/10 hover:text-white"
            >
              <X size={12} aria-hidden />
            </button>
          </span>
        ))}
      </div>
      <div className="relative">
        <Search size={14} className="pointer-events-none absolute left-3 top-1/2 -translate-y-1/2 text-white/30" aria-hidden />
        <input aria-label={searchPlaceholder} placeholder={searchPlaceholder} value={search} onChange={(event) => setSearch(event.target.value)} className={`${COMPACT_FIELD_CLASS} pl-9`} />
        {search !== "" && (
          <ul role="listbox" aria-label={`${label}: resultados`} className="absolute z-10 mt-1 max-h-56 w-full overflow-y-auto rounded-xl border border-white/10 bg-surface p-1 shadow-2xl">
            {offered.length === 0 ? (
              <li className="px-3 py-2 text-xs text-white/40">{noMatch}</li>
            ) : (
              offered.map((entity) => (
                <li key={entity.id}>
                  <button
                    type="button"
                    role="option"
                    aria-selected={false}
                    onClick={() => {
                      onChange([...chosen, entity.id]);
                      setSearch("");
                    }}
                    className="w-full rounded-lg px-3 py-2 text-left text-sm text-white/80 hover:bg-brand/20 hover:text-white"
                  >
                    {entity.name}
                  </button>
                </li>
              ))
            )}
          </ul>
        )}
      </div>
    </div>
  );
}
