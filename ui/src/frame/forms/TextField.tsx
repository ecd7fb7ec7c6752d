import { useId, type InputHTMLAttributes, type ReactNode } from "react";
import { cn } from "../cn";
import { FieldLabel } from "./FieldLabel";
import { COMPACT_FIELD_CLASS, FIELD_CLASS } from "./fieldStyles";

type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, "value" | "onChange" | "size">;

export interface TextFieldProps extends InputProps {
  /** Visible label; without one, give `aria-label`. */
  label?: string;
  icon?: ReactNode;
  value: string | number | null | undefined;
  onChange: (value: string) => void;
  compact?: boolean;
  /** Classes of the wrapper (the label and the field). */
  className?: string;
  inputClassName?: string;
}

/** A one-line text field with its label. A null value shows as empty. */
export function TextField({ label, icon, value, onChange, compact = false, className, inputClassName, id, ...input }: TextFieldProps) {
  const ownId = useId();
  const fieldId = id ?? ownId;
  return (
    <div className={className}>
      {label !== undefined && (
        <FieldLabel htmlFor={fieldId} icon={icon}>
          {label}
        </FieldLabel>
      )}
      <input
        id={fieldId}
        type="text"
        {...input}
        value={value ?? ""}
        onChange={(event) => onChange(event.target.value)}
        className={cn(compact ? COMPACT_FIELD_CLASS : FIELD_CLASS, inputClassName)}
      />
    </div>
  );
}
