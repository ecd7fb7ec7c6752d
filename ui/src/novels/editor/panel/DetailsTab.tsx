// The "Detalles" tab: the chapter's planning data, each change written at once.
import { Eye, EyeOff, FileText, Plus, Sparkles, X } from "lucide-react";
import { useState } from "react";
import { cn } from "@/frame/cn";
import type { OpenChapter, UpdateChapterMetadata } from "../openChapter";
import { COMPACT_FIELD_CLASS, LABEL_CLASS } from "@/frame/forms/fieldStyles";
import {
  ARC_COLORS, chipLabel, DEFAULT_ARC_COLOR, emptyPickerText, pickable, tensionOf, toggledStatus, withCharacter,
  withoutCharacter, type CastMember,
} from "./detailsRules";

export interface DetailsTabProps {
  chapter: OpenChapter;
  cast: readonly CastMember[];
  updateChapterMetadata: UpdateChapterMetadata;
  /** "Auto-resumir": asks the AI service for the summary. */
  autoSummary: { busy: boolean; run: () => void };
}

const LABEL = LABEL_CLASS;
const FIELD = COMPACT_FIELD_CLASS;

export function DetailsTab({ chapter, cast, updateChapterMetadata, autoSummary }: DetailsTabProps) {
  const [pickerOpen, setPickerOpen] = useState(false);
  const tension = tensionOf(chapter.tension_level);
  const color = chapter.plotting_color || DEFAULT_ARC_COLOR;
  const published = chapter.status === "published";
  const offered = pickable(cast, chapter.characters);

  return (
    <div className="flex flex-col gap-5">
      <div>
        <div className="mb-1.5 flex items-center justify-between">
          <label htmlFor="chapter-summary" className="flex items-center gap-1.5 text-xs font-bold uppercase tracking-wider text-white/50">
            <FileText size={13} /> Resumen del Capítulo
          </label>
          <button
            type="button"
            title="Generar resumen con IA"
            disabled={autoSummary.busy}
            onClick={autoSummary.run}
            className="flex items-center gap-1 rounded-lg bg-brand/15 px-2 py-1 text-[11px] font-bold text-brand transition hover:bg-brand/25 disabled:opacity-60"
          >
            <Sparkles size={12} className={cn(autoSummary.busy && "animate-spin")} />
            {autoSummary.busy ? "Generando..." : "Auto-resumir"}
          </button>
        </div>
        <textarea
          id="chapter-summary"
          className={cn(FIELD, "h-28 resize-none")}
          placeholder="¿Qué sucede en este capítulo? Escribe una breve sinopsis..."
          value={chapter.summary ?? ""}
          onChange={(event) => updateChapterMetadata("summary", event.target.value)}
        />
      </div>

      <div>
        <label htmlFor="chapter-objective" className={LABEL}>
          Objetivo de la Escena
        </label>
        <input
          id="chapter-objective"
          className={FIELD}
          placeholder="Ej: Revelar la traición de X..."
          value={chapter.objective ?? ""}
          onChange={(event) => updateChapterMetadata("objective", event.target.value)}
        />
      </div>

      <div>
        <label htmlFor="chapter-location" className={LABEL}>
          Ubicación
        </label>
        <input
          id="chapter-location"
          className={FIELD}
          placeholder="Ej: El Gran Salón de Falken..."
          value={chapter.location ?? ""}
          onChange={(event) => updateChapterMetadata("location", event.target.value)}
        />
      </div>

      <div className="rounded-xl border border-white/10 bg-white/[0.03] p-4">
        <h4 className="mb-3 text-sm font-bold text-white/80">Arcos y Visualización</h4>
        <span className={LABEL}>Color del Arco</span>
        <div className="mb-4 flex flex-wrap gap-2" role="radiogroup" aria-label="Color del Arco">
          {ARC_COLORS.map((swatch) => (
            <button
              key={swatch}
              type="button"
              role="radio"
              aria-checked={swatch === color}
              aria-label={swatch}
              onClick={() => updateChapterMetadata("plotting_color", swatch)}
              style={{ backgroundColor: swatch }}
              className={cn(
                "h-6 w-6 rounded-full transition",
                swatch === color ? "scale-110 ring-2 ring-white ring-offset-2 ring-offset-background" : "opacity-40 hover:opacity-100",
              )}
            />
          ))}
        </div>
        <label htmlFor="chapter-arc" className={LABEL}>
          Nombre del Arco
        </label>
        <input
          id="chapter-arc"
          className={cn(FIELD, "mb-4")}
          placeholder="Ej: Trama Principal, El Viaje..."
          value={chapter.arc_name ?? ""}
          onChange={(event) => updateChapterMetadata("arc_name", event.target.value)}
        />
        <div className="mb-1.5 flex items-center justify-between">
          <label htmlFor="chapter-tension" className="text-xs font-bold uppercase tracking-wider text-white/50">
            Nivel de Tensión
          </label>
          <span className="text-sm font-bold" style={{ color }}>
            {tension}/10
          </span>
        </div>
        <input
          id="chapter-tension"
          type="range"
          min={1}
          max={10}
          step={1}
          value={tension}
          onChange={(event) => updateChapterMetadata("tension_level", Math.round(Number(event.target.value)))}
          className="w-full"
          style={{ accentColor: color }}
        />
        <p className="mt-2 text-xs text-white/40">Define qué tan intensa es esta escena para visualizar el ritmo de tu historia.</p>
      </div>

      <div>
        <div className="mb-2 flex items-center justify-between">
          <span className="text-xs font-bold uppercase tracking-wider text-white/50">Personajes en Escena</span>
          <button
            type="button"
            title="Agregar personaje"
            aria-label="Agregar personaje"
            aria-expanded={pickerOpen}
            onClick={() => setPickerOpen((open) => !open)}
            className={cn("flex h-7 w-7 items-center justify-center rounded-full bg-brand/20 text-brand transition-transform", pickerOpen && "rotate-45")}
          >
            <Plus size={14} />
          </button>
        </div>
        <div className="flex flex-wrap gap-2">
          {chapter.characters.map((id) => (
            <span key={id} className="flex items-center gap-1 rounded-full bg-white/10 py-1 pl-3 pr-1 text-xs text-white/85">
              {chipLabel(id, cast)}
              <button
                type="button"
                aria-label={`Quitar ${chipLabel(id, cast)}`}
                onClick={() => updateChapterMetadata("characters", withoutCharacter(chapter.characters, id))}
                className="rounded-full p-0.5 text-white/50 hover:bg-white/10 hover:text-white"
              >
                <X size={12} />
              </button>
            </span>
          ))}
        </div>
        {pickerOpen ? (
          <div className="mt-2 rounded-xl border border-white/10 bg-black/30 p-2" role="listbox" aria-label="Personajes disponibles">
            {offered.length === 0 ? (
              <p className="p-2 text-xs text-white/40">{emptyPickerText(cast)}</p>
            ) : (
              offered.map((member) => (
                <button
                  key={member.id}
                  type="button"
                  role="option"
                  aria-selected={false}
                  onClick={() => updateChapterMetadata("characters", withCharacter(chapter.characters, member.id))}
                  className="flex w-full items-center gap-2 rounded-lg p-2 text-left text-sm text-white/85 hover:bg-white/5"
                >
                  <span className="flex h-6 w-6 items-center justify-center rounded-full bg-brand/20 text-xs font-bold text-brand">
                    {member.name.charAt(0)}
                  </span>
                  {member.name}
                </button>
              ))
            )}
          </div>
        ) : null}
      </div>

      <div>
        <span className={LABEL}>Estado del Capítulo</span>
        <button
          type="button"
          role="switch"
          aria-checked={published}
          onClick={() => updateChapterMetadata("status", toggledStatus(chapter.status))}
          className={cn(
            "flex w-full items-center justify-between rounded-xl border p-3 transition",
            published ? "border-emerald-500/30 bg-emerald-500/10" : "border-white/10 bg-white/5",
          )}
        >
          <span className="flex items-center gap-3 text-left">
            {published ? <Eye size={18} className="text-emerald-400" /> : <EyeOff size={18} className="text-white/50" />}
            <span>
              <span className="block text-sm font-semibold text-white/90">{published ? "Publicado" : "Borrador"}</span>
              <span className="block text-xs text-white/40">Visibilidad del capítulo</span>
            </span>
          </span>
          <span className={cn("relative h-6 w-11 rounded-full transition", published ? "bg-emerald-500" : "bg-white/20")}>
            <span className={cn("absolute top-1 h-4 w-4 rounded-full bg-white transition-all", published ? "left-6" : "left-1")} />
          </span>
        </button>
      </div>
    </div>
  );
}
