import { useId } from "react";
import { cn } from "../cn";
import { FieldLabel } from "./FieldLabel";
import { COMPACT_FIELD_CLASS, FIELD_CLASS } from "./fieldStyles";

export interface SelectOption {
  value: string;
  label: string;
}

export interface SelectFieldProps {
  label?: string;
  "aria-label"?: string;
  /** The chosen option's value; "" is the empty entry. */
  value: string;
  options: readonly SelectOption[];
  /** Text of a first entry with the value ""; none when absent. */
  emptyLabel?: string;
  onChange: (value: string) => void;
  compact?: boolean;
  disabled?: boolean;
  className?: string;
}

/** A drop-down with its label. Values are texts: callers convert ids both ways. */
export function SelectField({ label, value, options, emptyLabel, onChange, compact = false, disabled, className, ...aria }: SelectFieldProps) {
  const id = useId();
  return (
    <div className={className}>
      {label !== undefined && <FieldLabel htmlFor={id}>{label}</FieldLabel>}
      <select
        id={id}
        aria-label={aria["aria-label"]}
        value={value}
        disabled={disabled}
        onChange={(event) => onChange(event.target.value)}
        className={cn(compact ? COMPACT_FIELD_CLASS : FIELD_CLASS, "cursor-pointer appearance-none [&>option]:bg-surface")}
      >
        {emptyLabel !== undefined && <option value="">{emptyLabel}</option>}
        {options.map((option) => (
          <option key={option.value} value={option.value}>
            {option.label}
          </option>
        ))}
      </select>
    </div>
  );
}
