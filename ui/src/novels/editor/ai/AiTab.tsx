// The "Asistente IA" tab: the ten style tools, the analysis in progress, and the answer.
import {
  Activity, AlignLeft, ArrowLeft, BookOpen, Check, Clapperboard, Cpu, Feather, Lightbulb, Repeat, Shuffle, SpellCheck, WandSparkles,
  type LucideIcon,
} from "lucide-react";
import { sanitizeAnswerHtml } from "@/ai";
import { STYLE_TOOLS, type StyleToolId } from "./aiAidsRules";
import "./answer.css";
import type { ChapterAi } from "./useChapterAi";

const TOOL_ICONS: Record<StyleToolId, LucideIcon> = {
  spellcheck: SpellCheck,
  lore: BookOpen,
  next: Lightbulb,
  twist: Shuffle,
  staging: Clapperboard,
  pacing: Activity,
  style: Feather,
  reps: Repeat,
  struct: AlignLeft,
  verbs: WandSparkles,
};

const BUTTON = "flex w-full items-center justify-center gap-2 rounded-xl px-4 py-2.5 text-sm font-semibold transition";

export function AiTab({ ai }: { ai: ChapterAi }) {
  const { tools } = ai;
  return (
    <div className="flex flex-col gap-4">
      <div className="rounded-xl border border-brand/20 bg-brand/5 p-4">
        <h4 className="flex items-center gap-2 text-sm font-bold text-white/90">
          <Cpu size={16} className="text-brand" /> Herramientas de Estilo
        </h4>
        <p className="mt-1 text-xs text-white/50">Analiza tu escritura para mejorar la calidad narratva.</p>
      </div>

      {tools.state === "running" ? (
        <div className="flex flex-col items-center gap-3 py-10 text-center" role="status">
          <div className="h-9 w-9 animate-spin rounded-full border-2 border-brand border-t-transparent" />
          <p className="text-sm font-semibold text-white/85">Analizando Escritura...</p>
          <p className="text-xs text-white/40">Esto puede tardar unos segundos</p>
        </div>
      ) : tools.state === "answer" ? (
        <section aria-label={tools.tool.label} className="flex flex-col gap-3">
          <div className="flex items-center justify-between gap-2">
            <h5 className="text-sm font-bold text-brand">{tools.tool.label}</h5>
            <button
              type="button"
              onClick={ai.closeAnswer}
              className="flex items-center gap-1 rounded-lg px-2 py-1 text-xs font-bold text-white/50 hover:bg-white/5 hover:text-white"
            >
              <ArrowLeft size={12} /> VOLVER
            </button>
          </div>
          {tools.tool.id === "spellcheck" ? (
            <>
              <p className="text-xs font-bold uppercase tracking-wider text-white/50">Vista Previa (Texto con formato):</p>
              <div
                data-testid="ai-answer"
                className="answer-preview max-h-[300px] overflow-y-auto rounded-xl border border-white/10 bg-black/20 p-3 text-sm leading-relaxed text-white/85"
                // Sanitised: only the chapter's own markup survives, nothing that runs, frames or loads.
                dangerouslySetInnerHTML={{ __html: sanitizeAnswerHtml(tools.answer) }}
              />
              <button type="button" onClick={ai.applyCorrection} className={`${BUTTON} bg-brand text-white hover:bg-brand/85`}>
                <Check size={15} /> Aplicar al Editor
              </button>
            </>
          ) : (
            <div data-testid="ai-answer" className="whitespace-pre-wrap rounded-xl border border-white/10 bg-black/20 p-3 text-sm leading-relaxed text-white/85">
              {tools.answer}
            </div>
          )}
          <button type="button" onClick={ai.closeAnswer} className={`${BUTTON} border border-white/10 bg-white/5 text-white/80 hover:bg-white/10`}>
            Finalizar Análisis
          </button>
        </section>
      ) : (
        <div className="grid grid-cols-1 gap-2">
          {STYLE_TOOLS.map((tool) => {
            const Icon = TOOL_ICONS[tool.id];
            return (
              <button
                key={tool.id}
                type="button"
                onClick={() => ai.runTool(tool.id)}
                className="flex items-center gap-3 rounded-xl border border-white/10 bg-white/[0.03] px-3 py-2.5 text-left text-sm text-white/85 transition hover:border-brand/40 hover:bg-brand/10"
              >
                <Icon size={16} className="shrink-0 text-brand" />
                {tool.label}
              </button>
            );
          })}
        </div>
      )}
    </div>
  );
}
