import { Loader2 } from "lucide-react";

/** The board's place while its canvas or its data is on the way. */
export function BoardLoading() {
  return (
    <div className="flex h-[75vh] items-center justify-center rounded-3xl border border-white/5 bg-[#0f1115]" role="status" aria-label="Cargando">
      <Loader2 size={32} aria-hidden className="animate-spin text-brand" />
    </div>
  );
}
