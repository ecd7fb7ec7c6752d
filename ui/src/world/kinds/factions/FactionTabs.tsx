import { Minus, Trash2 } from "lucide-react";
import type { Faction } from "@/data/stores/factions";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { SliderField } from "@/frame/forms/SliderField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { useModals } from "@/frame/modals/ModalProvider";
import { CheckList, CustomAttributes, EntityPicker, LinkedBooksSection, ParentPicker, PictureBox, PromptButton, removedAt, replacedAt, TextList, type SheetPartProps } from "../../shared";
import { FactionArsenal } from "./FactionArsenal";
import type { FactionMetadata, Structure } from "./factionMetadata";
import { administered, allyFor, LINK_TYPES, POWERS, pyramid, REACHES, RESOURCES, STATUSES, SUPERIOR_KINDS, withBaseRank } from "./factionRules";

type Props = SheetPartProps<Faction, FactionMetadata>;

const ATTRIBUTE_TEXTS = {
  title: "Atributos de Facción Personalizados",
  add: "Añadir Campo",
  namePlaceholder: "Nombre del Atributo...",
  valuePlaceholder: "Valor (ej: Religión, Secreto, Nivel...)",
  empty: "No hay atributos personalizados definidos.",
};

const options = (list: readonly string[]) => list.map((value) => ({ value, label: value }));

function useStructure({ setMeta }: Props) {
  return (change: Partial<Structure>) => setMeta((value) => ({ ...value, structure: { ...value.structure, ...change } }));
}

function Overview(props: Props) {
  const { row, meta, books, setRow, setMeta, setBooks, category, listRows, choosePicture } = props;
  const setStructure = useStructure(props);
  const superiorKind = row.parent_type ?? "";
  const superiors = superiorKind === "faction" ? listRows.filter((faction) => row.id === undefined || Number(faction.id) !== Number(row.id)) : superiorKind === "location" ? category.lists.locations : [];
  return (
    <div className="space-y-6">
      <div className="grid gap-6 lg:grid-cols-[16rem_minmax(0,1fr)]">
        <PictureBox image={row.image} label="Subir Emblema" onChoose={choosePicture} className="aspect-square w-full" />
        <Section title="Estado Geopolítico">
          <div className="grid gap-4 md:grid-cols-2">
            <SelectField label="Estatus Legal" value={meta.vitals.status ?? ""} options={options(STATUSES)} onChange={(status) => setMeta((value) => ({ ...value, vitals: { ...value.vitals, status } }))} />
            <SelectField label="Alcance" value={meta.structure.reach} options={options(REACHES)} onChange={(reach) => setStructure({ reach })} />
            <EntityPicker label="Líderes / Cúpula" entities={category.lists.characters} chosen={meta.structure.leader_ids} onChange={(leader_ids) => setStructure({ leader_ids })} searchPlaceholder="Buscar líder o personaje clave..." />
            <EntityPicker label="Sedes / Bases Operativas" entities={category.lists.locations} chosen={meta.structure.headquarters_ids} onChange={(headquarters_ids) => setStructure({ headquarters_ids })} searchPlaceholder="Buscar ubicación..." />
            <ParentPicker className="md:col-span-2" label="Jerarquía Superior" kinds={SUPERIOR_KINDS} parent={row} choices={superiors} onChange={(parent) => setRow((value) => ({ ...value, ...parent }))} />
          </div>
        </Section>
      </div>
      <Section title="Descripción y Propósito">
        <TextArea aria-label="Descripción y Propósito" rows={6} placeholder="Describe la facción, sus orígenes, quiénes la integran y qué representan en el mundo..." value={row.description} onChange={(description) => setRow((value) => ({ ...value, description }))} />
        <div className="mt-4 grid gap-4 md:grid-cols-2">
          <SelectField label="Recursos Avalados" value={meta.structure.resources} options={options(RESOURCES)} onChange={(resources) => setStructure({ resources })} />
          <TextField label="Año de Fundación" placeholder="Ej: 145 Era del Sol..." value={meta.lore.foundation} onChange={(foundation) => setMeta((value) => ({ ...value, lore: { ...value.lore, foundation } }))} />
        </div>
      </Section>
      <LinkedBooksSection
        title="Asignación a Proyectos (Saga)"
        line="Vincula esta organización a múltiples libros. Aparecerá en los registros de cada proyecto seleccionado."
        novels={category.allNovels}
        books={books}
        onChange={setBooks}
      />
    </div>
  );
}

function StructureTab(props: Props) {
  const { meta, setMeta, category, prompt, accent } = props;
  const setStructure = useStructure(props);
  const ranks = meta.structure.ranks;
  const power = (key: keyof FactionMetadata["power"]) => {
    const value = meta.power[key];
    return typeof value === "number" ? value : 5;
  };
  const alignment = typeof meta.perception.alignment === "number" ? meta.perception.alignment : 0;
  return (
    <div className="space-y-6">
      <Section title="Analítica de Poder">
        <div className="grid gap-5 md:grid-cols-2">
          {POWERS.map(({ key, label }) => (
            <div key={key}>
              <SliderField label={label} min={0} max={10} value={power(key)} display={`${power(key)} / 10`} onChange={(next) => setMeta((value) => ({ ...value, power: { ...value.power, [key]: next } }))} />
              <div className="mt-1 h-1.5 overflow-hidden rounded-full bg-white/10">
                <div className="h-full rounded-full bg-brand" style={{ width: `${power(key) * 10}%` }} />
              </div>
            </div>
          ))}
        </div>
      </Section>
      <Section title="Brújula de Reputación">
        <div className="mb-2 flex justify-between text-[10px] font-bold uppercase tracking-wider text-white/40">
          <span>Tiranía</span>
          <span>Neutral</span>
          <span>Heroísmo</span>
        </div>
        <SliderField aria-label="Brújula de Reputación" min={-10} max={10} value={alignment} onChange={(next) => setMeta((value) => ({ ...value, perception: { ...value.perception, alignment: next } }))} />
      </Section>
      <Section
        title="Cadena de Mando"
        aside={
          <PromptButton
            onClick={() =>
              prompt({
                title: "Nuevo Rango",
                description: "Ingresa el nombre del nuevo rango jerárquico (se añadirá a la base).",
                placeholder: "Ej: Iniciado...",
                onConfirm: (rank) => setStructure({ ranks: withBaseRank(ranks, rank) }),
              })
            }
          >
            [+] Añadir Base
          </PromptButton>
        }
      >
        {ranks.length === 0 ? (
          <p className="py-4 text-center text-xs italic text-white/30">Define la estructura jerárquica...</p>
        ) : (
          <ol className="flex flex-col items-center gap-2" aria-label="Cadena de Mando">
            {pyramid(ranks).map(({ rank, index, width, top }) => (
              <li
                key={`${index}-${rank}`}
                className="flex items-center justify-center gap-2 px-6 py-2 text-xs font-bold uppercase tracking-wider text-white"
                style={{ width, clipPath: "polygon(8% 0, 92% 0, 100% 50%, 92% 100%, 8% 100%, 0 50%)", backgroundColor: top ? accent : "rgba(255,255,255,0.08)" }}
              >
                {rank}
                {!top && (
                  <button type="button" aria-label={`Quitar ${rank}`} onClick={() => setStructure({ ranks: removedAt(ranks, index) })} className="rounded p-0.5 text-white/50 hover:text-white">
                    <Minus size={12} aria-hidden />
                  </button>
                )}
              </li>
            ))}
          </ol>
        )}
      </Section>
      <Section title="Presencia Territorial">
        <p className="mb-4 text-sm text-white/50">Selecciona las regiones o ubicaciones bajo control o influencia directa de esta facción.</p>
        <CheckList label="Presencia Territorial" entities={category.lists.locations} chosen={meta.structure.territories} onChange={(territories) => setStructure({ territories })} empty="No hay ubicaciones registradas en el mundo." withType />
      </Section>
      <Section title="Unidades & Divisiones">
        <TextList
          label="Unidades & Divisiones"
          hideLabel
          layout="chips"
          entries={meta.structure.units}
          onChange={(units) => setStructure({ units })}
          prompt={prompt}
          addLabel="[+] Añadir Unidad"
          ask={{ title: "Nueva Unidad", description: "Define un tipo de unidad para esta organización.", placeholder: "Ej: Escuadrón, Pelotón, Flota..." }}
          empty=""
        />
      </Section>
    </div>
  );
}

function Lore({ meta, setMeta, prompt }: Props) {
  const setLore = (change: Partial<FactionMetadata["lore"]>) => setMeta((value) => ({ ...value, lore: { ...value.lore, ...change } }));
  const milestones = Array.isArray(meta.lore.milestones) ? meta.lore.milestones : [];
  return (
    <div className="space-y-6">
      <Section title="Ideología & Legado">
        <div className="grid gap-4 md:grid-cols-2">
          <TextArea label="Metas Principales" placeholder="¿Qué buscan lograr?" value={meta.lore.goals} onChange={(goals) => setLore({ goals })} />
          <TextArea label="Secretos & Agenda Oculta" placeholder="Lo que ocultan al mundo..." value={meta.lore.secrets} onChange={(secrets) => setLore({ secrets })} areaClassName="border-brand/40 bg-brand/5" />
        </div>
      </Section>
      <Section
        title="Hitos Históricos"
        aside={
          <PromptButton
            onClick={() =>
              prompt({
                title: "Nuevo Hito Histórico",
                description: "¿Qué ocurrió en la historia de esta facción?",
                placeholder: "Nombre del suceso...",
                onConfirm: (name) => {
                  if (name !== "") setLore({ milestones: [...milestones, { name, year: "---" }] });
                },
              })
            }
          >
            [+] Añadir Suceso
          </PromptButton>
        }
      >
        <ul className="space-y-2" aria-label="Hitos Históricos">
          {milestones.map((milestone, index) => (
            <li key={index} className="flex items-center gap-3">
              <TextField aria-label="AÑO" compact className="w-28" placeholder="AÑO" value={milestone.year} onChange={(year) => setLore({ milestones: replacedAt(milestones, index, { ...milestone, year }) })} />
              <TextField aria-label="Descripción del evento..." compact className="flex-1" placeholder="Descripción del evento..." value={milestone.name} onChange={(name) => setLore({ milestones: replacedAt(milestones, index, { ...milestone, name }) })} />
              <button type="button" aria-label={`Quitar ${milestone.name}`} onClick={() => setLore({ milestones: removedAt(milestones, index) })} className="rounded-lg p-1.5 text-white/40 hover:bg-red-500/20 hover:text-red-400">
                <Trash2 size={14} aria-hidden />
              </button>
            </li>
          ))}
        </ul>
      </Section>
    </div>
  );
}

function Relations({ row, meta, setMeta, listRows, category, prompt }: Props) {
  const { showToast } = useModals();
  const allies = Array.isArray(meta.relations.allies) ? meta.relations.allies : [];
  const setRelations = (change: Partial<FactionMetadata["relations"]>) => setMeta((value) => ({ ...value, relations: { ...value.relations, ...change } }));
  const territories = administered(category.lists.locations, row.id);
  return (
    <div className="space-y-6">
      <Section
        title="Red Diplomática"
        aside={
          <PromptButton
            onClick={() =>
              prompt({
                title: "Establecer Vínculo",
                description: "Ingresa el nombre o fragmento del nombre de la facción con la que quieres establecer un vínculo diplomático.",
                placeholder: "Nombre de la facción...",
                onConfirm: (text) => {
                  const ally = allyFor(listRows, text);
                  if (ally === null) showToast("No se encontró ninguna facción con ese nombre.", "error");
                  else setRelations({ allies: [...allies, ally] });
                },
              })
            }
          >
            [+] Establecer Vínculo
          </PromptButton>
        }
      >
        <ul className="space-y-2" aria-label="Alianzas & Enemistades">
          {allies.map((ally, index) => (
            <li key={index} className="flex items-center justify-between gap-3 rounded-xl bg-white/[0.04] px-3 py-2">
              <span className="text-sm text-white/85">{listRows.find((faction) => Number(faction.id) === Number(ally.id))?.name ?? "Facción Desconocida"}</span>
              <SelectField aria-label="Tipo de vínculo" compact className="w-44" value={ally.type} options={options(LINK_TYPES)} onChange={(type) => setRelations({ allies: replacedAt(allies, index, { ...ally, type }) })} />
            </li>
          ))}
        </ul>
        <TextArea className="mt-5" label="Tratados & Acuerdos Legales" placeholder="Ej: El Tratado de las Nubes, cláusulas de no-agresión..." value={meta.relations.treaties} onChange={(treaties) => setRelations({ treaties })} />
      </Section>
      <Section title="Control Territorial">
        <p className="mb-4 text-sm text-white/50">Enclaves y regiones bajo administración directa</p>
        {territories.length === 0 ? (
          <p className="text-xs italic text-white/30">Sin territorios administrados.</p>
        ) : (
          <ul className="grid gap-2 sm:grid-cols-2" aria-label="Control Territorial">
            {territories.map((location) => (
              <li key={location.id} className="rounded-xl bg-white/[0.04] px-3 py-2">
                <span className="block text-sm text-white/85">{location.name}</span>
                <span className="block text-[10px] uppercase tracking-wider text-white/40">{location.type}</span>
              </li>
            ))}
          </ul>
        )}
      </Section>
    </div>
  );
}

export function FactionTabs({ tab, ...parts }: Props & { tab: string }) {
  switch (tab) {
    case "structure":
      return <StructureTab {...parts} />;
    case "lore":
      return <Lore {...parts} />;
    case "inventory":
      return <FactionArsenal {...parts} />;
    case "relations":
      return <Relations {...parts} />;
    case "custom":
      return <CustomAttributes attributes={parts.meta.customAttributes} onChange={(customAttributes) => parts.setMeta((value) => ({ ...value, customAttributes }))} texts={ATTRIBUTE_TEXTS} />;
    default:
      return <Overview {...parts} />;
  }
}
