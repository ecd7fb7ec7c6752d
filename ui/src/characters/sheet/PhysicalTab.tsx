// "Físico": biometrics over the portrait, the four features, accessories and the first impression.
import { Eye, Fingerprint, Ruler, Scissors, User } from "lucide-react";
import { useLocalImage } from "@/data/pictures/useLocalImage";
import { Section } from "@/frame/forms/Section";
import { TagField } from "@/frame/forms/TagField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import type { Physical } from "@/data/characterMetadata";
import { editGroup, type ApplyEdit } from "./sheetEdits";
import type { WorkingCharacter } from "./sheetRules";

const FEATURES: ReadonlyArray<{ field: "eyes" | "hair" | "build" | "skin"; label: string; placeholder: string; icon: typeof Eye }> = [
  { field: "eyes", label: "Ojos", placeholder: "Celestes profundos, forma almendrada...", icon: Eye },
  { field: "hair", label: "Cabello", placeholder: "Negro azabache, despeinado...", icon: Scissors },
  { field: "build", label: "Complexión", placeholder: "Atlética, hombros anchos...", icon: Ruler },
  { field: "skin", label: "Tez / Piel", placeholder: "Pálida, cicatrices leves...", icon: Fingerprint },
];

export function PhysicalTab({ working, edit }: { working: WorkingCharacter; edit: ApplyEdit }) {
  const { physical, vitals } = working.metadata;
  const picture = useLocalImage(working.row.image);
  const set = <K extends keyof Physical>(field: K, value: Physical[K]) => edit(editGroup("physical", field, value));
  return (
    <div className="grid gap-6 xl:grid-cols-[minmax(0,20rem)_minmax(0,1fr)]">
      <Section title="Biometría & Datos">
        <div className="relative aspect-[4/5] overflow-hidden rounded-2xl border border-white/10 bg-black/40">
          {picture !== null ? (
            <img src={picture} alt="" className="h-full w-full object-cover opacity-80" />
          ) : (
            <span className="flex h-full items-center justify-center text-white/20">
              <User size={64} aria-hidden />
            </span>
          )}
          <span aria-hidden className="animate-scan absolute inset-x-0 top-0 h-px bg-cyan-300/80 shadow-[0_0_12px_#67e8f9]" />
          <span className="absolute bottom-3 left-3 rounded-lg bg-black/70 px-2 py-1 font-mono text-xs text-cyan-200">{vitals.height || "0"} CM</span>
          <span className="absolute bottom-3 right-3 rounded-lg bg-black/70 px-2 py-1 font-mono text-xs text-cyan-200">{vitals.age || "0"} AÑOS</span>
        </div>
        <p className="mt-4 text-[10px] font-bold uppercase tracking-[0.2em] text-white/40">Presencia & Aura</p>
        <p className="mt-1 text-sm italic text-white/70">{physical.impression || "Inicializando registro de aura..."}</p>
      </Section>
      <div className="space-y-6">
        <div className="grid gap-4 md:grid-cols-2">
          {FEATURES.map(({ field, label, placeholder, icon: Icon }) => (
            <TextField
              key={field}
              label={label}
              icon={<Icon size={14} aria-hidden />}
              placeholder={placeholder}
              value={physical[field]}
              onChange={(value) => set(field, value)}
            />
          ))}
        </div>
        <Section title="Accesorios & Marcas Distintivas" aside={<span className="text-[10px] font-semibold uppercase tracking-widest text-white/30">Detalles Visuales</span>}>
          <TagField
            aria-label="Accesorios & Marcas Distintivas"
            tags={physical.accessories}
            onChange={(tags) => set("accessories", tags)}
            placeholder="Joyas, tatuajes, defectos físicos o cualquier detalle que lo haga único visualmente..."
          />
        </Section>
        <TextArea
          label="Impresión Inicial"
          rows={3}
          placeholder="¿Qué es lo primero que alguien nota al verlo por primera vez?"
          value={physical.impression}
          onChange={(value) => set("impression", value)}
        />
      </div>
    </div>
  );
}
