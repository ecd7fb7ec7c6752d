import { Loader2 } from "lucide-react";

/** The centred spinner of a page or panel that is still reading; `label` is shown under it when given. */
export function Loading({ label }: { label?: string }) {
  return (
    <div className="flex min-h-[60vh] flex-col items-center justify-center gap-4" role="status" aria-label={label ?? "Cargando"}>
      <Loader2 size={40} aria-hidden className="animate-spin text-brand" />
      {label && <p className="text-sm font-semibold tracking-wide text-white/60">{label}</p>}
    </div>
  );
}
