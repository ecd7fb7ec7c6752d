// "Psicología": the moral compass, mental stability, archetype and virtue, fears, desires and motivation.
import { Compass } from "lucide-react";
import type { Psychology } from "@/data/characterMetadata";
import { ChoiceGroup } from "@/frame/forms/ChoiceGroup";
import { Section } from "@/frame/forms/Section";
import { SliderField } from "@/frame/forms/SliderField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { editGroup, type ApplyEdit } from "./sheetEdits";
import { ALIGNMENTS, type WorkingCharacter } from "./sheetRules";

export function PsychologyTab({ working, edit }: { working: WorkingCharacter; edit: ApplyEdit }) {
  const psychology = working.metadata.psychology;
  const set = <K extends keyof Psychology>(field: K, value: Psychology[K]) => edit(editGroup("psychology", field, value));
  const stability = Math.round(Number(psychology.stability) || 0);
  return (
    <div className="grid gap-6 xl:grid-cols-2">
      <div className="space-y-6">
        <Section title="Brújula Moral" icon={<Compass size={14} />}>
          <ChoiceGroup
            label="Brújula Moral"
            layout="grid-cols-3"
            choices={ALIGNMENTS.map((value) => ({ value }))}
            value={psychology.alignment}
            onChange={(value) => set("alignment", value)}
          />
        </Section>
        <Section title="Estabilidad Mental">
          <SliderField
            aria-label="Estabilidad Mental"
            min={0}
            max={100}
            value={stability}
            display={`${stability}%`}
            onChange={(value) => set("stability", Math.round(value))}
          />
        </Section>
        <Section title="Arquetipo & Virtud">
          <div className="space-y-4">
            <TextField compact label="Arquetipo" placeholder="Ej: El Mentor, El Rebelde..." value={psychology.arquetype} onChange={(value) => set("arquetype", value)} />
            <div className="grid grid-cols-2 gap-4">
              <TextField compact label="Virtud" placeholder="Lealtad..." value={psychology.virtue} onChange={(value) => set("virtue", value)} />
              <TextField compact label="Defecto (Hamartia)" placeholder="Orgullo..." value={psychology.flaw} onChange={(value) => set("flaw", value)} />
            </div>
          </div>
        </Section>
      </div>
      <div className="space-y-6">
        <TextArea label="Miedos & Puntos de Quiebre" rows={5} placeholder="¿Qué rompería su voluntad de vivir?" value={psychology.fears} onChange={(value) => set("fears", value)} />
        <TextArea label="Deseos & Ambiciones" rows={5} placeholder="El sueño que lo mantiene despierto..." value={psychology.desires} onChange={(value) => set("desires", value)} />
        <TextField label="Motivación Intrínseca" placeholder="La razón última de sus actos..." value={psychology.motivation} onChange={(value) => set("motivation", value)} />
      </div>
    </div>
  );
}
