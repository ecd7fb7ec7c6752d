// The record a record belongs to: first the kind of superior, then one record of that kind.
import { LABEL_CLASS } from "@/frame/forms/fieldStyles";
import { SelectField, type SelectOption } from "@/frame/forms/SelectField";
import { idFromSelect } from "./sheetRules";

export interface Parent {
  parent_type?: string | null;
  parent_id?: number | null;
}

export interface ParentPickerProps {
  label: string;
  kinds: readonly SelectOption[];
  parent: Parent;
  /** The records of the chosen kind that may be the superior. */
  choices: ReadonlyArray<{ id?: number | string; name?: string | null }>;
  /** Choosing another kind clears the chosen superior. */
  onChange: (parent: { parent_type: string | null; parent_id: number | null }) => void;
  hint?: string;
  className?: string;
}

export function ParentPicker({ label, kinds, parent, choices, onChange, hint, className }: ParentPickerProps) {
  const kind = parent.parent_type ?? "";
  const parentId = parent.parent_id ?? null;
  return (
    <div className={className}>
      <p className={LABEL_CLASS}>{label}</p>
      <div className="grid grid-cols-2 gap-2">
        <SelectField aria-label="Tipo de superior" compact value={kind} emptyLabel="-- Tipo --" options={kinds} onChange={(next) => onChange({ parent_type: next === "" ? null : next, parent_id: null })} />
        <SelectField
          aria-label="Superior"
          compact
          disabled={kind === ""}
          value={parentId === null ? "" : String(parentId)}
          emptyLabel="-- Seleccionar --"
          options={choices.map((choice) => ({ value: String(choice.id), label: choice.name ?? "" }))}
          onChange={(next) => onChange({ parent_type: kind === "" ? null : kind, parent_id: idFromSelect(next) })}
        />
      </div>
      {hint !== undefined && <p className="mt-2 text-xs text-white/40">{hint}</p>}
    </div>
  );
}
