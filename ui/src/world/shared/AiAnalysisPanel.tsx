import { AlertTriangle, Lightbulb, Sparkles, X } from "lucide-react";
import type { Analysis } from "./aiRules";

export interface AiAnalysisPanelProps {
  analysis: Analysis;
  title: string;
  risksHeading: string;
  suggestionsHeading: string;
  onClose: () => void;
}

/** The answer of the "IA" button at the top of a sheet's first tab: its text, then the two lists side by side. */
export function AiAnalysisPanel({ analysis, title, risksHeading, suggestionsHeading, onClose }: AiAnalysisPanelProps) {
  return (
    <section aria-label={title} className="mb-6 rounded-3xl border border-brand/30 bg-brand/10 p-6">
      <div className="mb-4 flex items-center justify-between gap-3">
        <h3 className="flex items-center gap-2 text-sm font-bold uppercase tracking-[0.2em] text-brand">
          <Sparkles size={16} aria-hidden />
          {title}
        </h3>
        <button type="button" aria-label="Cerrar análisis" onClick={onClose} className="rounded-lg p-1.5 text-white/50 hover:bg-white/10 hover:text-white">
          <X size={16} aria-hidden />
        </button>
      </div>
      {analysis.text !== null && <p className="mb-5 text-sm italic leading-relaxed text-white/80">"{analysis.text}"</p>}
      <div className="grid gap-4 md:grid-cols-2">
        {analysis.risks !== null && <AnswerList heading={risksHeading} entries={analysis.risks} icon={<AlertTriangle size={14} aria-hidden />} />}
        {analysis.suggestions !== null && (
          <AnswerList heading={suggestionsHeading} entries={analysis.suggestions} icon={<Lightbulb size={14} aria-hidden />} />
        )}
      </div>
    </section>
  );
}

function AnswerList({ heading, entries, icon }: { heading: string; entries: readonly string[]; icon: React.ReactNode }) {
  return (
    <div className="rounded-2xl bg-black/20 p-4">
      <h4 className="mb-3 flex items-center gap-2 text-[11px] font-bold uppercase tracking-wider text-white/50">
        {icon}
        {heading}
      </h4>
      <ul aria-label={heading} className="space-y-2">
        {entries.map((entry, index) => (
          <li key={index} className="text-sm text-white/70">
            {entry}
          </li>
        ))}
      </ul>
    </div>
  );
}
