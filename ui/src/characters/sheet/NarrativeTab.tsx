// "Narrativa": the arc, the weight in the plot, the inciting incident, the quote and the biography.
import { TrendingUp } from "lucide-react";
import type { Narrative } from "@/data/characterMetadata";
import { ChoiceGroup } from "@/frame/forms/ChoiceGroup";
import { Section } from "@/frame/forms/Section";
import { SliderField } from "@/frame/forms/SliderField";
import { TextArea } from "@/frame/forms/TextArea";
import { editGroup, editRow, type ApplyEdit } from "./sheetEdits";
import { ARCS, type WorkingCharacter } from "./sheetRules";

export function NarrativeTab({ working, edit }: { working: WorkingCharacter; edit: ApplyEdit }) {
  const narrative = working.metadata.narrative;
  const set = <K extends keyof Narrative>(field: K, value: Narrative[K]) => edit(editGroup("narrative", field, value));
  const gravity = narrative.gravity === undefined || narrative.gravity === null ? 50 : Math.round(Number(narrative.gravity) || 0);
  return (
    <div className="space-y-6">
      <div className="grid gap-6 xl:grid-cols-2">
        <Section title="Evolución Narrativa" icon={<TrendingUp size={14} />}>
          <ChoiceGroup label="Evolución Narrativa" layout="grid-cols-5" choices={ARCS} value={narrative.arc} onChange={(value) => set("arc", value)} />
        </Section>
        <Section title="Peso en la Trama">
          <SliderField aria-label="Peso en la Trama" min={0} max={100} value={gravity} display={`${gravity}%`} onChange={(value) => set("gravity", Math.round(value))} />
          <p className="mt-2 text-xs text-white/40">Centralidad del personaje para la resolución de la trama global en esta obra.</p>
        </Section>
      </div>
      <div className="grid gap-6 xl:grid-cols-2">
        <TextArea
          label="Evento Detonante"
          rows={4}
          placeholder="El momento exacto que cambió su vida para siempre antes de la historia..."
          value={narrative.incitingIncident}
          onChange={(value) => set("incitingIncident", value)}
        />
        <TextArea
          label="Cita o Lema"
          rows={2}
          placeholder={'"El mundo no nos pertenece, solo lo habitamos por un suspiro..."'}
          value={narrative.quote}
          onChange={(value) => set("quote", value)}
        />
      </div>
      <TextArea
        label="Biografía Completa"
        aside="Crónica Narrativa"
        rows={14}
        placeholder="Escribe la historia completa del personaje, respetando su voz y los hitos de su vida..."
        value={working.row.biography ?? ""}
        onChange={(value) => edit(editRow("biography", value))}
      />
    </div>
  );
}
