import type { ReactNode } from "react";
import { cn } from "../cn";

export interface SectionProps {
  title: string;
  icon?: ReactNode;
  /** Shown at the right of the title: a side label or an action button. */
  aside?: ReactNode;
  children: ReactNode;
  className?: string;
}

/** A titled panel of a sheet or a form. */
export function Section({ title, icon, aside, children, className }: SectionProps) {
  return (
    <section aria-label={title} className={cn("glass-panel rounded-3xl p-6", className)}>
      <div className="mb-5 flex items-center justify-between gap-3">
        <h3 className="flex items-center gap-2 font-sans text-xs font-bold uppercase tracking-[0.2em] text-white/60">
          {icon && <span className="text-brand">{icon}</span>}
          {title}
        </h3>
        {aside}
      </div>
      {children}
    </section>
  );
}
