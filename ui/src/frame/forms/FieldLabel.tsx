import type { ReactNode } from "react";
import { cn } from "../cn";
import { LABEL_CLASS } from "./fieldStyles";

/** A field's label with an optional symbol; `htmlFor` ties it to its control. */
export function FieldLabel({ htmlFor, icon, children, className }: { htmlFor?: string; icon?: ReactNode; children: ReactNode; className?: string }) {
  return (
    <label htmlFor={htmlFor} className={cn(LABEL_CLASS, icon !== undefined && "flex items-center gap-2", className)}>
      {icon}
      {children}
    </label>
  );
}
