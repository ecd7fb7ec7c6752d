import { useId, type ReactNode } from "react";
import { FieldLabel } from "./FieldLabel";

export interface SliderFieldProps {
  label?: string;
  "aria-label"?: string;
  value: number;
  min: number;
  max: number;
  step?: number;
  /** Gets whole numbers when the step is whole. */
  onChange: (value: number) => void;
  /** Shown at the right of the label, e.g. the value followed by "%". */
  display?: ReactNode;
  className?: string;
}

/** A range slider in the brand colour, with its label and the shown value. */
export function SliderField({ label, value, min, max, step = 1, onChange, display, className, ...aria }: SliderFieldProps) {
  const id = useId();
  return (
    <div className={className}>
      {(label !== undefined || display !== undefined) && (
        <div className="flex items-baseline justify-between gap-3">
          {label !== undefined && <FieldLabel htmlFor={id}>{label}</FieldLabel>}
          {display !== undefined && <span className="mb-2 text-sm font-bold text-brand">{display}</span>}
        </div>
      )}
      <input
        id={id}
        type="range"
        aria-label={aria["aria-label"]}
        min={min}
        max={max}
        step={step}
        value={value}
        onChange={(event) => onChange(Number(event.target.value))}
        className="w-full cursor-pointer accent-[var(--brand)]"
      />
    </div>
  );
}
