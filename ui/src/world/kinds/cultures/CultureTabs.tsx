import type { Culture } from "@/data/stores/cultures";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { CheckList, HeaderThumbnail, HeaderTypeSelect, idFromSelect, LinkedBooksSection, type SheetPartProps } from "../../shared";
import type { CultureMetadata } from "./cultureMetadata";
import { CULTURE_TYPES } from "./cultureRules";

type Props = SheetPartProps<Culture, CultureMetadata>;

/** The picture ("Retrato Cultural") opens from the head of the sheet. */
export function CultureHeaderSymbol({ row, choosePicture }: Props) {
  return <HeaderThumbnail image={row.image} label="Retrato Cultural" onChoose={choosePicture} />;
}

export function CultureHeaderDetails({ row, setRow }: Props) {
  return <HeaderTypeSelect label="Tipo de cultura" value={row.type} options={CULTURE_TYPES} onChange={(type) => setRow((value) => ({ ...value, type }))} />;
}

function Identity({ row, meta, books, setRow, setMeta, setBooks, category }: Props) {
  const setIdentity = (change: Partial<CultureMetadata["identity"]>) => setMeta((value) => ({ ...value, identity: { ...value.identity, ...change } }));
  return (
    <div className="space-y-6">
      <Section title="Resumen General">
        <TextArea aria-label="Resumen General" rows={5} placeholder="Escribe un resumen sobre qué define a esta cultura o religión..." value={row.description} onChange={(description) => setRow((value) => ({ ...value, description }))} />
      </Section>
      <Section title="Identidad">
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Idioma / Dialecto" placeholder="Ej: Común, Élfico antiguo..." value={meta.identity.language} onChange={(language) => setIdentity({ language })} />
          <TextField label="Estructura Social" placeholder="Ej: Patriarcado, Casta militar, Meritocracia..." value={meta.identity.social_structure} onChange={(social_structure) => setIdentity({ social_structure })} />
          <TextField label="Vestimenta Tradicional" placeholder="Ej: Túnicas de seda, Pieles de oso..." value={meta.identity.clothing} onChange={(clothing) => setIdentity({ clothing })} />
          <TextField label="Dieta / Gastronomía" placeholder="Ej: Basada en granos, Ritualista..." value={meta.identity.diet} onChange={(diet) => setIdentity({ diet })} />
        </div>
        <TextArea className="mt-4" label="Tabúes y Prohibiciones" placeholder="Comportamientos prohibidos, palabras sacrílegas, alimentos vedados..." value={meta.identity.taboos} onChange={(taboos) => setIdentity({ taboos })} />
      </Section>
      <LinkedBooksSection title="Asignación a Proyectos (Saga)" line="Vincula esta cultura a múltiples libros para que esté disponible en toda la saga." novels={category.allNovels} books={books} onChange={setBooks} />
    </div>
  );
}

function Beliefs({ meta, setMeta, category }: Props) {
  const setBeliefs = (change: Partial<CultureMetadata["beliefs"]>) => setMeta((value) => ({ ...value, beliefs: { ...value.beliefs, ...change } }));
  return (
    <div className="space-y-6">
      <Section title="Creencias & Valores">
        <TextArea label="Dioses y Entidades" placeholder="Panteón, deidades o fuerzas de la naturaleza..." value={meta.beliefs.gods_entities} onChange={(gods_entities) => setBeliefs({ gods_entities })} />
        <p className="mb-3 mt-5 text-xs font-semibold uppercase tracking-wider text-white/50">Sistemas Arcanos Practicados</p>
        <CheckList label="Sistemas Arcanos Practicados" entities={category.lists.magicSystems} chosen={Array.isArray(meta.beliefs.practiced_magic) ? meta.beliefs.practiced_magic : []} onChange={(practiced_magic) => setBeliefs({ practiced_magic })} empty="No hay sistemas de magia registrados." />
        <div className="mt-5 grid gap-4 md:grid-cols-2">
          <TextArea label="Percepción Externa" placeholder="¿Cómo ven otras culturas a esta sociedad? (Ej: Temidos, admirados, considerados bárbaros...)" value={meta.beliefs.external_perception} onChange={(external_perception) => setBeliefs({ external_perception })} />
          <TextArea label="Más Allá / Espiritualidad" placeholder="¿Qué creen que ocurre después de la muerte?" value={meta.beliefs.afterlife} onChange={(afterlife) => setBeliefs({ afterlife })} />
        </div>
      </Section>
    </div>
  );
}

function Traditions({ meta, setMeta }: Props) {
  const setTraditions = (change: Partial<CultureMetadata["traditions"]>) => setMeta((value) => ({ ...value, traditions: { ...value.traditions, ...change } }));
  return (
    <Section title="Folclore y Costumbres">
      <div className="grid gap-4 md:grid-cols-2">
        <TextArea label="Festivales y Celebraciones" rows={6} placeholder="Calendario festivo..." value={meta.traditions.festivals} onChange={(festivals) => setTraditions({ festivals })} />
        <TextArea label="Ritos de Paso" rows={6} placeholder="Nacimiento, madurez, matrimonio, entierro..." value={meta.traditions.rites_of_passage} onChange={(rites_of_passage) => setTraditions({ rites_of_passage })} />
      </div>
    </Section>
  );
}

function Lore({ meta, setMeta, category }: Props) {
  const setLore = (change: Partial<CultureMetadata["lore"]>) => setMeta((value) => ({ ...value, lore: { ...value.lore, ...change } }));
  const homeland = meta.lore.homeland_id;
  return (
    <Section title="Orígenes y Expansión">
      <SelectField
        label="Tierras de Origen / Hogar"
        value={homeland === undefined || homeland === null ? "" : String(homeland)}
        emptyLabel="-- Sin Territorio Específico --"
        options={category.lists.locations.map((location) => ({ value: String(location.id), label: location.name }))}
        onChange={(choice) => setLore({ homeland_id: idFromSelect(choice) })}
      />
      <div className="mt-4 grid gap-4 md:grid-cols-2">
        <TextArea label="Mito Fundamental" rows={6} placeholder="¿De dónde vienen? ¿Cómo se fundaron?" value={meta.lore.origins} onChange={(origins) => setLore({ origins })} />
        <TextArea label="Territorio y Diáspora" rows={6} placeholder="Asentamientos principales y regiones de influencia..." value={meta.lore.territories} onChange={(territories) => setLore({ territories })} />
      </div>
    </Section>
  );
}

export function CultureTabs({ tab, ...parts }: Props & { tab: string }) {
  switch (tab) {
    case "beliefs":
      return <Beliefs {...parts} />;
    case "traditions":
      return <Traditions {...parts} />;
    case "lore":
      return <Lore {...parts} />;
    default:
      return <Identity {...parts} />;
  }
}
