// The event dialog ("Registrar Hito Cronológico"): a centred form over the chronology or a location sheet.
// It edits a working copy and hands the event over on "Escribir Historia"; the opener stores it.
import { Hourglass, Sparkles } from "lucide-react";
import { useCallback, useEffect, useRef, useState } from "react";
import { analyzeText } from "@/ai";
import type { Draft } from "@/data/records";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { CloseButton, DialogFooter, DialogShell } from "@/frame/dialogs/DialogShell";
import { ChoiceGroup } from "@/frame/forms/ChoiceGroup";
import { SelectField } from "@/frame/forms/SelectField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { useModals } from "@/frame/modals/ModalProvider";
import type { Books } from "@/frame/sheet/linkedBooks";
import { useWorkingCopy } from "@/frame/sheet/useWorkingCopy";
import {
  AiAnalysisPanel,
  buildWorking,
  EntityPicker,
  handedOver,
  isBlank,
  LinkedBooksSection,
  parseAnswer,
  readAnalysis,
  type Analysis,
  type Obj,
  type TimelineEventDialogProps,
  type Working,
} from "../../shared";
import { EVENT_TYPES, eventInstructions, readEventMetadata, readInteger, SIGNIFICANCES, TEXTS, type EventMetadata } from "./chronologyRules";

type EventWorking = Working<Draft<TimelineEvent>, EventMetadata>;

const build = (event: Draft<TimelineEvent>): EventWorking => buildWorking(event, readEventMetadata, "Error parsing timeline metadata");
const sortText = (meta: EventMetadata) => (meta.sort_date === 0 ? "" : String(meta.sort_date));

export function TimelineEventDialog({ isOpen, event, onClose, onSave, allNovels, allCharacters, allLocations, allFactions }: TimelineEventDialogProps) {
  const { showToast } = useModals();
  const working = useWorkingCopy(event, isOpen, build);
  const { row, meta, books } = working.value;
  const [sortField, setSortField] = useState(() => sortText(meta));
  const [analysis, setAnalysis] = useState<Analysis | null>(null);
  const [analyzing, setAnalyzing] = useState(false);
  const [saving, setSaving] = useState(false);
  // An answer that arrives after the dialog was opened on another event is dropped.
  const opening = useRef(0);

  useEffect(() => {
    if (!isOpen) return;
    opening.current += 1;
    // The working copy was rebuilt for this opening in the same render.
    setSortField(sortText(meta));
    setAnalysis(null);
    setAnalyzing(false);
    setSaving(false);
    // Only at an opening, not at every edit.
  }, [isOpen, event]);

  const setRow = useCallback((change: Partial<TimelineEvent>) => working.update((w) => ({ ...w, row: { ...w.row, ...change } })), [working]);
  const setMeta = useCallback((change: Partial<EventMetadata>) => working.update((w) => ({ ...w, meta: { ...w.meta, ...change } })), [working]);
  const setBooks = (next: Books) => working.update((w) => ({ ...w, books: next, row: { ...w.row, novel_id: next.home === null ? null : Number(next.home) } }));

  const analyze = async () => {
    const token = opening.current;
    setAnalyzing(true);
    try {
      const answer = readAnalysis(parseAnswer(await analyzeText("", eventInstructions(row, meta))));
      if (token !== opening.current) return;
      setAnalysis(answer);
      showToast("Análisis histórico completado.", "success");
    } catch (error) {
      console.error("AI analysis failed:", error);
      if (token === opening.current) showToast("Error al analizar el evento.", "error");
    } finally {
      if (token === opening.current) setAnalyzing(false);
    }
  };

  const save = async () => {
    if (isBlank(row.title)) {
      showToast(TEXTS.titleMissing, "error");
      return;
    }
    setSaving(true);
    try {
      await onSave(handedOver(working.value as Working<Draft<TimelineEvent> & Obj, Obj>));
    } finally {
      setSaving(false);
    }
  };

  return (
    <DialogShell open={isOpen} onClose={onClose} label="Registrar Hito Cronológico" width="max-w-4xl" closeOnBackdrop={false}>
      <div className="flex items-start gap-4 p-6 pb-4">
        <span aria-hidden className="flex h-12 w-12 shrink-0 items-center justify-center rounded-2xl bg-brand/15 text-brand">
          <Hourglass size={22} />
        </span>
        <div className="min-w-0 flex-1">
          <h2 className="text-xl font-bold text-white">Registrar Hito Cronológico</h2>
          <p className="mt-1 text-xs font-semibold uppercase tracking-wider text-white/40">Archivo de la Eternidad</p>
        </div>
        <button
          type="button"
          onClick={() => void analyze()}
          disabled={analyzing}
          className="flex items-center gap-2 rounded-xl border border-brand/40 bg-brand/10 px-4 py-2 text-xs font-bold uppercase tracking-wider text-brand transition hover:bg-brand/20 disabled:opacity-50"
        >
          <Sparkles size={14} aria-hidden />
          {analyzing ? "Analizando..." : "IA"}
        </button>
        <CloseButton onClick={onClose} />
      </div>

      <div className="space-y-6 px-6 pb-6">
        {analysis !== null && (
          <AiAnalysisPanel
            analysis={analysis}
            title="Análisis Causal"
            risksHeading="Riesgos / Inconsistencias"
            suggestionsHeading="Efectos Mariposa (Sugerencias)"
            onClose={() => setAnalysis(null)}
          />
        )}

        <div className="grid gap-4 md:grid-cols-2">
          <TextField
            label="Título del Evento / Era"
            placeholder="Cruce del Rubicón, La Primera Era..."
            value={row.title}
            onChange={(title) => setRow({ title })}
            className="md:col-span-2"
          />
          <TextField label="Fecha en el Mundo" placeholder="Ej: Año 451 de la 2da Era, 42 AC..." value={row.event_date} onChange={(event_date) => setRow({ event_date })} />
          <SelectField
            label="Tipo de Registro"
            value={typeof row.type === "string" && row.type !== "" ? row.type : EVENT_TYPES[0]}
            options={EVENT_TYPES.map((type) => ({ value: type, label: type }))}
            onChange={(type) => setRow({ type })}
          />
          <TextField
            label="Orden Numérico (Para ordenar)"
            type="number"
            step={1}
            placeholder="Ej: -400, 100..."
            value={sortField}
            onChange={(text) => {
              setSortField(text);
              setMeta({ sort_date: readInteger(text) });
            }}
          />
          <div>
            <p className="mb-2 text-xs font-semibold uppercase tracking-wider text-white/50">Relevancia Histórica</p>
            <ChoiceGroup
              label="Relevancia Histórica"
              layout="grid-cols-3"
              choices={SIGNIFICANCES.map((value) => ({ value }))}
              value={meta.significance}
              onChange={(significance) => setMeta({ significance })}
            />
          </div>
        </div>

        <div className="grid gap-5 md:grid-cols-3">
          <EntityPicker
            label="Lugares Involucrados"
            entities={allLocations}
            chosen={meta.locations}
            onChange={(locations) => setMeta({ locations })}
            searchPlaceholder="Buscar y añadir lugares..."
            noMatch="No se encontraron lugares."
            emptyText="Sin lugares vinculados"
          />
          <EntityPicker
            label="Facciones & Grupos"
            entities={allFactions}
            chosen={meta.factions}
            onChange={(factions) => setMeta({ factions })}
            searchPlaceholder="Buscar y añadir facciones..."
            noMatch="No se encontraron facciones."
            emptyText="Sin facciones vinculadas"
          />
          <EntityPicker
            label="Personajes Protagonistas"
            entities={allCharacters}
            chosen={meta.participants}
            onChange={(participants) => setMeta({ participants })}
            searchPlaceholder="Buscar y añadir personajes..."
            noMatch="No se encontraron personajes."
            emptyText="Sin personajes vinculados"
          />
        </div>

        <TextArea
          label="Crónica de los Hechos"
          rows={5}
          placeholder="Describe qué ocurrió, por qué y cómo cambió el rumbo del mundo..."
          value={row.description ?? ""}
          onChange={(description) => setRow({ description })}
        />
        <TextArea
          label="Impacto y Repercusiones"
          rows={3}
          placeholder="¿Qué cambió irrevocablemente después de esto?"
          value={meta.consequences}
          onChange={(consequences) => setMeta({ consequences })}
        />

        <LinkedBooksSection
          title="Asignación a Proyectos (Saga)"
          line="Vincula este hito cronológico a múltiples libros para que aparezca en todas las líneas de tiempo correspondientes."
          novels={allNovels}
          books={books}
          onChange={setBooks}
        />
      </div>
      <DialogFooter onCancel={onClose} onConfirm={() => void (saving ? undefined : save())} confirmText="Escribir Historia" sticky />
    </DialogShell>
  );
}
