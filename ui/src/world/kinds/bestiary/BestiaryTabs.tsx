import { Globe, Skull } from "lucide-react";
import type { BestiaryEntry } from "@/data/stores/bestiary";
import { cn } from "@/frame/cn";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { EntityPicker, HeaderThumbnail, HeaderTypeSelect, LinkedBooksSection, type SheetPartProps } from "../../shared";
import type { Abilities, BestiaryMetadata, Biology, Ecology } from "./bestiaryMetadata";
import { BEHAVIOURS, SOCIAL_STRUCTURES, SPECIES_TYPES, threatLook, threatOf, toggledBehaviour } from "./bestiaryRules";

type Props = SheetPartProps<BestiaryEntry, BestiaryMetadata>;

export function BestiaryHeaderSymbol({ row, choosePicture }: Props) {
  return <HeaderThumbnail image={row.image} label="Imagen de la Especie" onChoose={choosePicture} />;
}

export function BestiaryHeaderDetails({ row, setRow }: Props) {
  return <HeaderTypeSelect label="Tipo de especie" value={row.species_type} options={SPECIES_TYPES} onChange={(species_type) => setRow((value) => ({ ...value, species_type }))} />;
}

function useGroups({ setMeta }: Props) {
  return {
    biology: (change: Partial<Biology>) => setMeta((value) => ({ ...value, biology: { ...value.biology, ...change } })),
    ecology: (change: Partial<Ecology>) => setMeta((value) => ({ ...value, ecology: { ...value.ecology, ...change } })),
    abilities: (change: Partial<Abilities>) => setMeta((value) => ({ ...value, abilities: { ...value.abilities, ...change } })),
  };
}

function Physiology(props: Props) {
  const { row, meta, books, setRow, setBooks, category } = props;
  const set = useGroups(props);
  const behaviours = Array.isArray(meta.ecology.domestication) ? meta.ecology.domestication : [];
  return (
    <div className="space-y-6">
      <Section title="Descripción General">
        <TextArea aria-label="Descripción General" rows={5} placeholder="Escribe las características físicas más notables..." value={row.description} onChange={(description) => setRow((value) => ({ ...value, description }))} />
      </Section>
      <Section title="Fisiología">
        <div className="grid gap-4 md:grid-cols-3">
          <TextField label="Tamaño / Dimensiones" placeholder="Ej: 2 metros, Tamaño de un perro..." value={meta.biology.size} onChange={(size) => set.biology({ size })} />
          <TextField label="Longevidad" placeholder="Ej: 50 años, Inmortal..." value={meta.biology.lifespan} onChange={(lifespan) => set.biology({ lifespan })} />
          <SelectField label="Estructura Social" value={meta.biology.social_structure || "Solitario"} options={SOCIAL_STRUCTURES.map((value) => ({ value, label: value }))} onChange={(social_structure) => set.biology({ social_structure })} />
        </div>
        <p className="mb-2 mt-5 text-xs font-semibold uppercase tracking-wider text-white/50">Comportamiento y Vínculo</p>
        <div className="flex flex-wrap gap-2" role="group" aria-label="Comportamiento y Vínculo">
          {BEHAVIOURS.map((behaviour) => {
            const on = behaviours.includes(behaviour);
            return (
              <button
                key={behaviour}
                type="button"
                aria-pressed={on}
                onClick={() => set.ecology({ domestication: toggledBehaviour(behaviours, behaviour) })}
                className={cn("rounded-xl border px-3 py-2 text-xs font-bold uppercase tracking-wider transition", on ? "border-brand bg-brand/20 text-white" : "border-white/10 text-white/50 hover:text-white")}
              >
                {behaviour}
              </button>
            );
          })}
        </div>
        <TextArea className="mt-5" label="Rasgos Biológicos Únicos" placeholder="Pelaje ignífugo, glándulas de veneno, visión térmica..." value={meta.biology.physical_traits} onChange={(physical_traits) => set.biology({ physical_traits })} />
      </Section>
      <LinkedBooksSection
        title="Asignación a Proyectos (Saga)"
        line="Vincula esta especie a múltiples dimensiones literarias. Los cambios se sincronizarán en todos los libros seleccionados."
        novels={category.allNovels}
        books={books}
        onChange={setBooks}
      />
    </div>
  );
}

function Habitat(props: Props) {
  const { meta, category } = props;
  const set = useGroups(props);
  return (
    <Section title="Entorno Natural">
      <EntityPicker
        label="Distribución Geográfica"
        entities={category.lists.locations}
        chosen={Array.isArray(meta.ecology.locations) ? meta.ecology.locations : []}
        onChange={(locations) => set.ecology({ locations })}
        searchPlaceholder="Buscar zona, ecosistema o región..."
        emptyText="No hay zonas asignadas..."
        chipIcon={<Globe size={12} aria-hidden />}
      />
      <TextArea className="mt-5" label="Descripción del Micro-Clima / Hábitat" placeholder="Bosques profundos, fondos marinos, volcanes activos..." value={meta.ecology.habitat_notes} onChange={(habitat_notes) => set.ecology({ habitat_notes })} />
      <div className="mt-4 grid gap-4 md:grid-cols-2">
        <TextField label="Dieta" placeholder="Carnívoro, fotosíntesis..." value={meta.ecology.diet} onChange={(diet) => set.ecology({ diet })} />
        <TextField label="Rol en el Ecosistema" placeholder="Ápex depredador, polinizador..." value={meta.ecology.role} onChange={(role) => set.ecology({ role })} />
      </div>
    </Section>
  );
}

function Combat(props: Props) {
  const { meta } = props;
  const set = useGroups(props);
  const threat = threatOf(meta.abilities);
  const look = threatLook(threat);
  return (
    <div className="space-y-6">
      <section aria-label="Nivel de Amenaza Térmico" className="glass-panel overflow-hidden rounded-3xl">
        <div className="h-1.5" style={{ backgroundColor: look.band }} data-testid="threat-band" />
        <div className="p-6">
          <div className="mb-4 flex items-center justify-between">
            <h3 className="flex items-center gap-2 font-sans text-xs font-bold uppercase tracking-[0.2em] text-white/60">
              <Skull size={16} className={cn(look.pulse ? "animate-pulse text-red-500" : "text-white/40")} aria-hidden />
              Nivel de Amenaza Térmico
            </h3>
            <span className="text-3xl font-black" style={{ color: look.number, textShadow: look.glow ? "0 0 18px rgba(255,0,0,0.8)" : undefined }} data-testid="threat-value">
              {threat}%
            </span>
          </div>
          <input
            type="range"
            aria-label="Nivel de Amenaza Térmico"
            min={1}
            max={100}
            step={1}
            value={threat}
            onChange={(event) => set.abilities({ threat_score: Math.round(Number(event.target.value)) })}
            className="h-2 w-full cursor-pointer appearance-none rounded-full bg-[linear-gradient(to_right,#10b981,#f59e0b,#ff0000)]"
          />
          <div className="mt-2 flex justify-between text-[10px] font-bold uppercase tracking-wider text-white/40">
            <span>Inofensivo</span>
            <span>Peligroso</span>
            <span>Clase S</span>
          </div>
        </div>
      </section>
      <Section title="Habilidades & Peligro">
        <div className="grid gap-4 md:grid-cols-2">
          <TextArea label="Habilidades Especiales" placeholder="Aliento gélido, camuflaje óptico, control mental..." value={meta.abilities.powers} onChange={(powers) => set.abilities({ powers })} />
          <TextArea label="Puntos Débiles" placeholder="Sensibilidad al fuego, sonido de frecuencias altas..." value={meta.abilities.weaknesses} onChange={(weaknesses) => set.abilities({ weaknesses })} />
        </div>
      </Section>
    </div>
  );
}

function Lore({ meta, setMeta }: Props) {
  const setLore = (change: Partial<BestiaryMetadata["lore"]>) => setMeta((value) => ({ ...value, lore: { ...value.lore, ...change } }));
  return (
    <Section title="Mitología y Utilidad">
      <div className="grid gap-4 md:grid-cols-2">
        <TextArea label="Origen o Leyenda" rows={6} placeholder="Mitos de creación, primer avistamiento..." value={meta.lore.origin} onChange={(origin) => setLore({ origin })} />
        <TextArea label="Productos y Recursos" rows={6} placeholder="Pieles preciosas, ingredientes para pociones, madera resistente..." value={meta.lore.products} onChange={(products) => setLore({ products })} />
      </div>
    </Section>
  );
}

export function BestiaryTabs({ tab, ...parts }: Props & { tab: string }) {
  switch (tab) {
    case "habitat":
      return <Habitat {...parts} />;
    case "combat":
      return <Combat {...parts} />;
    case "lore":
      return <Lore {...parts} />;
    default:
      return <Physiology {...parts} />;
  }
}
