import { ArrowLeft, Construction } from "lucide-react";

/** A category whose screen is not built yet: it says so and leads back to the hub. */
export function CategoryPlaceholder({ title, line, onBack }: { title: string; line: string; onBack: () => void }) {
  return (
    <div className="mx-auto max-w-3xl space-y-8">
      <button type="button" aria-label="Volver al hub" onClick={onBack} className="rounded-xl border border-white/10 p-3 text-white/60 transition hover:bg-white/5 hover:text-white">
        <ArrowLeft size={18} aria-hidden />
      </button>
      <div className="glass-panel flex flex-col items-center gap-4 rounded-3xl p-12 text-center">
        <Construction size={40} className="text-brand" aria-hidden />
        <h1 className="text-3xl font-bold text-white">{title}</h1>
        <p className="text-white/50">{line}</p>
      </div>
    </div>
  );
}
