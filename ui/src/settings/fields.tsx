import type { InputHTMLAttributes, ReactNode } from "react";
import { cn } from "@/frame/cn";

/** A labelled input of the settings forms, with an optional symbol inside on the left. */
export function Field({ label, icon, className, ...input }: { label: string; icon?: ReactNode } & InputHTMLAttributes<HTMLInputElement>) {
  return (
    <label className="block">
      <span className="mb-2 block text-xs font-semibold tracking-wide text-text-primary/60 uppercase">{label}</span>
      <span className="relative block">
        {icon !== undefined && <span className="absolute top-1/2 left-3 -translate-y-1/2 text-text-primary/40">{icon}</span>}
        <input
          {...input}
          className={cn(
            "w-full rounded-xl border border-glass-border bg-black/20 px-4 py-3 text-text-primary outline-none focus:border-brand/60",
            icon !== undefined && "pl-10",
            className,
          )}
        />
      </span>
    </label>
  );
}
