import { Sparkles, X } from "lucide-react";
import { textsOf, type CharacterAnalysis } from "./analysis";

/** The held analysis: complexity, summary, risks and suggestions. Not stored. */
export function AnalysisPanel({ analysis, onClose }: { analysis: CharacterAnalysis; onClose: () => void }) {
  const risks = textsOf(analysis.risks);
  const suggestions = textsOf(analysis.suggestions);
  return (
    <section aria-label="Análisis de IA" className="rounded-3xl border border-brand/30 bg-brand/10 p-6">
      <div className="flex items-center justify-between gap-3">
        <h3 className="flex items-center gap-2 font-sans text-sm font-bold text-white">
          <Sparkles size={16} className="text-brand" aria-hidden />
          Análisis de IA: {String(analysis.complexity ?? "")}/10
        </h3>
        <button type="button" aria-label="Cerrar análisis" onClick={onClose} className="rounded-lg p-1.5 text-white/50 hover:bg-white/10 hover:text-white">
          <X size={16} aria-hidden />
        </button>
      </div>
      <p className="mt-4 text-[10px] font-bold uppercase tracking-[0.2em] text-white/50">Resultado del Análisis</p>
      <p className="mt-1 text-sm italic text-white/80">"{String(analysis.analysis ?? "")}"</p>
      {risks.length > 0 && (
        <>
          <p className="mt-4 text-[10px] font-bold uppercase tracking-[0.2em] text-red-300">Riesgos (Gary Stu / Mary Sue)</p>
          <ul className="mt-1 list-disc space-y-1 pl-5 text-sm text-white/70">
            {risks.map((risk, index) => (
              <li key={index}>{risk}</li>
            ))}
          </ul>
        </>
      )}
      <p className="mt-4 text-[10px] font-bold uppercase tracking-[0.2em] text-emerald-300">Sugerencias de Construcción</p>
      <div className="mt-2 grid gap-2">
        {suggestions.map((suggestion, index) => (
          <p key={index} className="rounded-xl bg-black/20 px-3 py-2 text-sm text-white/80">
            {suggestion}
          </p>
        ))}
      </div>
    </section>
  );
}
