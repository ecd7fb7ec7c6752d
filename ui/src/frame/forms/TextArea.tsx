import { useId, type ReactNode, type TextareaHTMLAttributes } from "react";
import { cn } from "../cn";
import { FieldLabel } from "./FieldLabel";
import { COMPACT_FIELD_CLASS, FIELD_CLASS } from "./fieldStyles";

type AreaProps = Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, "value" | "onChange">;

export interface TextAreaProps extends AreaProps {
  label?: string;
  icon?: ReactNode;
  /** A short note at the right of the label. */
  aside?: ReactNode;
  value: string | null | undefined;
  onChange: (value: string) => void;
  compact?: boolean;
  className?: string;
  areaClassName?: string;
}

/** A text area of `rows` lines (4 unless given) with its label. */
export function TextArea({ label, icon, aside, value, onChange, compact = false, rows = 4, className, areaClassName, id, ...area }: TextAreaProps) {
  const ownId = useId();
  const fieldId = id ?? ownId;
  return (
    <div className={className}>
      {(label !== undefined || aside !== undefined) && (
        <div className="flex items-baseline justify-between gap-3">
          {label !== undefined && (
            <FieldLabel htmlFor={fieldId} icon={icon}>
              {label}
            </FieldLabel>
          )}
          {aside !== undefined && <span className="mb-2 text-[10px] font-semibold uppercase tracking-widest text-white/30">{aside}</span>}
        </div>
      )}
      <textarea
        id={fieldId}
        rows={rows}
        {...area}
        value={value ?? ""}
        onChange={(event) => onChange(event.target.value)}
        className={cn(compact ? COMPACT_FIELD_CLASS : FIELD_CLASS, "resize-none", areaClassName)}
      />
    </div>
  );
}
