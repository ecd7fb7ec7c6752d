import { Shield } from "lucide-react";
import type { Location } from "@/data/stores/locations";
import { ChoiceGroup } from "@/frame/forms/ChoiceGroup";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { idFromSelect, LinkedBooksSection, member, PictureBox, storedMetadataOf, text, type SheetPartProps } from "../../shared";
import type { LocationMetadata } from "./locationMetadata";
import { ACCESSIBILITY, LOCATION_TYPES } from "./locationRules";

type Props = SheetPartProps<Location, LocationMetadata>;

export function LocationOverviewTab({ row, meta, books, setRow, setMeta, setBooks, category, listRows, choosePicture }: Props) {
  const parents = listRows.filter((candidate) => row.id === undefined || Number(candidate.id) !== Number(row.id));
  const sovereign = meta.society.faction_id === undefined || meta.society.faction_id === null ? undefined : category.lists.factions.find((faction) => Number(faction.id) === Number(meta.society.faction_id));
  const motto = sovereign === undefined ? "" : text(member(storedMetadataOf(sovereign).lore, "motto"));
  return (
    <div className="space-y-6">
      <div className="grid gap-6 lg:grid-cols-2">
        <figure>
          <PictureBox image={row.image} label="Subir Visual" onChoose={choosePicture} className="aspect-video w-full" />
          <figcaption className="mt-2 text-center text-[10px] font-bold uppercase tracking-[0.2em] text-white/30">Referencia Visual</figcaption>
        </figure>
        <Section title="Descriptor de Clase">
          <div className="space-y-4">
            <SelectField label="Tipo de Ubicación" value={row.type ?? ""} options={LOCATION_TYPES.map((type) => ({ value: type, label: type }))} onChange={(type) => setRow((value) => ({ ...value, type }))} />
            <div>
              <p className="mb-2 text-xs font-semibold uppercase tracking-wider text-white/50">Accesibilidad</p>
              <ChoiceGroup
                label="Accesibilidad"
                choices={ACCESSIBILITY.map((value) => ({ value }))}
                value={meta.society.accessibility}
                onChange={(accessibility) => setMeta((value) => ({ ...value, society: { ...value.society, accessibility } }))}
              />
            </div>
            <SelectField
              label="Ubicación Padre"
              value={row.parent_id === null || row.parent_id === undefined ? "" : String(row.parent_id)}
              emptyLabel="-- Nivel Superior --"
              options={parents.map((parent) => ({ value: String(parent.id), label: parent.name }))}
              onChange={(choice) => setRow((value) => ({ ...value, parent_id: idFromSelect(choice) }))}
            />
          </div>
        </Section>
      </div>
      <Section title="Resumen General">
        <TextArea
          aria-label="Resumen General"
          rows={6}
          placeholder="Describe el ambiente, el olor del aire, la sensación de estar aquí..."
          value={row.description}
          onChange={(description) => setRow((value) => ({ ...value, description }))}
        />
      </Section>
      <LinkedBooksSection
        title="Participación en Saga"
        line="Vincula esta ubicación a múltiples libros para mantener la coherencia geográfica. Los cambios se reflejarán en todos los proyectos seleccionados."
        novels={category.allNovels}
        books={books}
        onChange={setBooks}
      />
      <Section title="Coordenadas del Sector">
        <TextField
          aria-label="Coordenadas del Sector"
          placeholder="Ej: Sector 7, Sector X..."
          value={meta.technical.coordinates}
          onChange={(coordinates) => setMeta((value) => ({ ...value, technical: { ...value.technical, coordinates } }))}
        />
      </Section>
      {sovereign !== undefined && (
        <section aria-label="Bajo la protección de" className="flex items-center gap-4 rounded-3xl border border-brand/30 bg-brand/10 p-5">
          <Shield size={28} className="text-brand" aria-hidden />
          <div>
            <p className="text-[10px] font-bold uppercase tracking-[0.2em] text-white/50">Bajo la protección de</p>
            <p className="text-lg font-bold text-white">{sovereign.name}</p>
            {motto !== "" && <p className="text-sm italic text-white/60">"{motto}"</p>}
          </div>
        </section>
      )}
    </div>
  );
}
