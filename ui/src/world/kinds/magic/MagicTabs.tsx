import { Trash2 } from "lucide-react";
import type { MagicSystem } from "@/data/stores/magicSystems";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { CheckList, entryId, HeaderThumbnail, HeaderTypeSelect, LinkedBooksSection, removedAt, replacedAt, type SheetPartProps } from "../../shared";
import type { MagicMetadata } from "./magicMetadata";
import { FREQUENCIES, MAGIC_TYPES, withNewTier } from "./magicRules";

type Props = SheetPartProps<MagicSystem, MagicMetadata>;

function RemoveButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button type="button" aria-label={label} onClick={onClick} className="rounded-lg p-1.5 text-white/40 hover:bg-red-500/20 hover:text-red-400">
      <Trash2 size={14} aria-hidden />
    </button>
  );
}

function AddButton({ children, onClick }: { children: string; onClick: () => void }) {
  return (
    <button type="button" onClick={onClick} className="rounded-lg bg-brand/15 px-3 py-1.5 text-xs font-bold text-brand hover:bg-brand/25">
      {children}
    </button>
  );
}

/** The picture ("Esencia Visual") opens from the head of the sheet. */
export function MagicHeaderSymbol({ row, choosePicture }: Props) {
  return <HeaderThumbnail image={row.image} label="Esencia Visual" onChoose={choosePicture} />;
}

export function MagicHeaderDetails({ row, setRow }: Props) {
  return <HeaderTypeSelect label="Tipo de sistema" value={row.type} options={MAGIC_TYPES} onChange={(type) => setRow((value) => ({ ...value, type }))} />;
}

function Fundamentals({ row, meta, books, setRow, setMeta, setBooks, category }: Props) {
  const setFundamentals = (change: Partial<MagicMetadata["fundamentals"]>) => setMeta((value) => ({ ...value, fundamentals: { ...value.fundamentals, ...change } }));
  return (
    <div className="space-y-6">
      <Section title="Esencia y Filosofía">
        <TextArea aria-label="Esencia y Filosofía" rows={6} placeholder="¿Cómo funciona el universo bajo este sistema? ¿Es una ciencia o una fuerza divina?" value={row.description} onChange={(description) => setRow((value) => ({ ...value, description }))} />
      </Section>
      <LinkedBooksSection
        title="Asignación a Proyectos (Saga)"
        line="Vincula este sistema de magia a múltiples libros. Los cambios se reflejarán en todos los proyectos seleccionados."
        novels={category.allNovels}
        books={books}
        onChange={setBooks}
      />
      <Section title="Fundamentos">
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Fuente de Poder" placeholder="Ej: Vetas de Eter, El Sol, Sacrificio..." value={meta.fundamentals.source} onChange={(source) => setFundamentals({ source })} />
          <TextField label="Costo / Consecuencia" placeholder="Ej: Fatiga mental, Envejecimiento..." value={meta.fundamentals.cost} onChange={(cost) => setFundamentals({ cost })} />
          <TextField label="Método de Aprendizaje" placeholder="Ej: Estudio arcano, Don de nacimiento..." value={meta.fundamentals.learning_method} onChange={(learning_method) => setFundamentals({ learning_method })} />
          <SelectField label="Frecuencia en el Mundo" value={meta.fundamentals.rarity ?? ""} options={FREQUENCIES.map((value) => ({ value, label: value }))} onChange={(rarity) => setFundamentals({ rarity })} />
        </div>
      </Section>
    </div>
  );
}

function Rules({ meta, setMeta }: Props) {
  const setRules = (change: Partial<MagicMetadata["rules"]>) => setMeta((value) => ({ ...value, rules: { ...value.rules, ...change } }));
  const tiers = meta.power_tiers;
  return (
    <div className="space-y-6">
      <Section title="Limitaciones e Impostos">
        <div className="space-y-4">
          <TextArea label="¿Qué NO puede hacer la magia?" placeholder="Define las fronteras inquebrantables del sistema..." value={meta.rules.limitations} onChange={(limitations) => setRules({ limitations })} />
          <TextArea label="Precio del Fracaso" placeholder="¿Qué ocurre si un hechizo sale mal o se abusa del poder?" value={meta.rules.price_of_failure} onChange={(price_of_failure) => setRules({ price_of_failure })} />
          <TextArea label="Artes Prohibidas y Tabúes" placeholder="Akasha prohibida, necromancia, manipulación del alma... y por qué están prohibidas." value={meta.rules.forbidden_arts} onChange={(forbidden_arts) => setRules({ forbidden_arts })} />
        </div>
      </Section>
      <Section title="Escalafones de Poder" aside={<AddButton onClick={() => setMeta((value) => ({ ...value, power_tiers: withNewTier(value.power_tiers) }))}>+ Añadir Escalafón</AddButton>}>
        {tiers.length === 0 ? (
          <p className="py-4 text-center text-xs italic text-white/30">No se han definido escalafones de poder.</p>
        ) : (
          <ol className="space-y-3" aria-label="Escalafones de Poder">
            {tiers.map((tier, index) => (
              <li key={index} className="rounded-2xl bg-white/[0.04] p-4">
                <div className="mb-2 flex items-center gap-3">
                  <span className="rounded-lg bg-brand/20 px-2 py-1 text-[10px] font-bold text-brand">LVL {tier.level}</span>
                  <TextField aria-label="Nombre del escalafón" compact className="flex-1" value={tier.name} onChange={(name) => setMeta((value) => ({ ...value, power_tiers: replacedAt(tiers, index, { ...tier, name }) }))} />
                  <RemoveButton label={`Quitar ${tier.name}`} onClick={() => setMeta((value) => ({ ...value, power_tiers: removedAt(tiers, index) }))} />
                </div>
                <TextArea aria-label="Facultades del escalafón" compact rows={2} placeholder="¿Qué facultades desbloquea este nivel de maestría?" value={tier.abilities} onChange={(abilities) => setMeta((value) => ({ ...value, power_tiers: replacedAt(tiers, index, { ...tier, abilities }) }))} />
              </li>
            ))}
          </ol>
        )}
      </Section>
    </div>
  );
}

function Spells({ meta, setMeta }: Props) {
  const spells = meta.spells;
  return (
    <Section title="Manifestaciones y Hechizos" aside={<AddButton onClick={() => setMeta((value) => ({ ...value, spells: [...value.spells, { id: entryId(), name: "Nuevo Hechizo", effect: "" }] }))}>+ Añadir</AddButton>}>
      <ul className="grid gap-4 md:grid-cols-2">
        {spells.map((spell, index) => (
          <li key={`${spell.id}-${index}`} className="rounded-2xl bg-white/[0.04] p-4">
            <div className="mb-2 flex items-center gap-2">
              <TextField aria-label="Nombre del hechizo" compact className="flex-1" value={spell.name} onChange={(name) => setMeta((value) => ({ ...value, spells: replacedAt(spells, index, { ...spell, name }) }))} />
              <RemoveButton label={`Quitar ${spell.name}`} onClick={() => setMeta((value) => ({ ...value, spells: removedAt(spells, index) }))} />
            </div>
            <TextArea aria-label="Efecto del hechizo" compact rows={3} placeholder="Efecto, requisitos o visual..." value={spell.effect} onChange={(effect) => setMeta((value) => ({ ...value, spells: replacedAt(spells, index, { ...spell, effect }) }))} />
          </li>
        ))}
      </ul>
    </Section>
  );
}

function Lore({ meta, setMeta, category }: Props) {
  const setLore = (change: Partial<MagicMetadata["lore"]>) => setMeta((value) => ({ ...value, lore: { ...value.lore, ...change } }));
  return (
    <Section title="Historia del Sistema">
      <TextArea label="Origen y Descubrimiento" rows={6} placeholder="Cómo fue descubierto, eras de auge y decadencia, figuras históricas..." value={meta.lore.discovery} onChange={(discovery) => setLore({ discovery })} />
      <p className="mb-3 mt-6 text-xs font-semibold uppercase tracking-wider text-white/50">Culturas que lo practican</p>
      <CheckList label="Culturas que lo practican" entities={category.lists.cultures} chosen={Array.isArray(meta.lore.practiced_by) ? meta.lore.practiced_by : []} onChange={(practiced_by) => setLore({ practiced_by })} empty="No hay culturas registradas." />
    </Section>
  );
}

export function MagicTabs({ tab, ...parts }: Props & { tab: string }) {
  switch (tab) {
    case "rules":
      return <Rules {...parts} />;
    case "spells":
      return <Spells {...parts} />;
    case "lore":
      return <Lore {...parts} />;
    default:
      return <Fundamentals {...parts} />;
  }
}
