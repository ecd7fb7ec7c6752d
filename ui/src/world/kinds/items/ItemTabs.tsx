import { Box, Plus, Trash2 } from "lucide-react";
import type { Item } from "@/data/stores/items";
import { ColorField } from "@/frame/forms/ColorField";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { SliderField } from "@/frame/forms/SliderField";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { CheckList, CustomAttributes, entryId, LinkedBooksSection, ParentPicker, PictureBox, removedAt, replacedAt, type SheetPartProps } from "../../shared";
import type { ItemMetadata, ItemProperties } from "./itemMetadata";
import { ITEM_TYPES, newRune, OWNER_KINDS, ownerChoices, pictureGlow, RARITIES, rarityOf, RUNE_SYMBOLS, runeIcon } from "./itemRules";

type Props = SheetPartProps<Item, ItemMetadata>;

const ATTRIBUTE_TEXTS = {
  title: "Atributos Personalizados",
  add: "Añadir Campo",
  namePlaceholder: "Nombre del Atributo...",
  valuePlaceholder: "Valor (ej: Consumo de Maná, Clase de Peso...)",
  empty: "No hay atributos personalizados definidos.",
};

function AddButton({ children, onClick }: { children: string; onClick: () => void }) {
  return (
    <button type="button" onClick={onClick} className="rounded-lg bg-brand/15 px-3 py-1.5 text-xs font-bold text-brand hover:bg-brand/25">
      {children}
    </button>
  );
}

function RemoveButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button type="button" aria-label={label} onClick={onClick} className="rounded-lg p-1.5 text-white/40 hover:bg-red-500/20 hover:text-red-400">
      <Trash2 size={14} aria-hidden />
    </button>
  );
}

/** Under the name: the type and the rarity chip. */
export function ItemHeaderDetails({ row }: Props) {
  const rarity = rarityOf(row.rarity);
  return (
    <p className="mt-1 flex items-center gap-3 text-xs font-semibold uppercase tracking-wider">
      <span className="text-white/50">{row.type}</span>
      <span className="rounded-full border px-2 py-0.5 text-[10px]" style={{ color: rarity.color, borderColor: rarity.color }}>
        {rarity.name}
      </span>
    </p>
  );
}

function Overview({ row, meta, books, setRow, setMeta, setBooks, category, listRows, choosePicture }: Props) {
  const owners = { factions: category.lists.factions, items: listRows, locations: category.lists.locations };
  return (
    <div className="space-y-6">
      <div className="grid gap-6 lg:grid-cols-[minmax(0,1fr)_minmax(0,1.4fr)]">
        <PictureBox image={row.image} label="Subir Ilustración" onChoose={choosePicture} className="aspect-square w-full" style={{ boxShadow: pictureGlow(row.rarity, meta.properties.is_unique) }} />
        <Section title="Clasificación">
          <div className="space-y-4">
            <SelectField label="Tipo" value={row.type ?? ""} options={ITEM_TYPES.map((type) => ({ value: type, label: type }))} onChange={(type) => setRow((value) => ({ ...value, type }))} />
            <SelectField label="Rareza" value={row.rarity ?? ""} options={RARITIES.map(({ name }) => ({ value: name, label: name }))} onChange={(rarity) => setRow((value) => ({ ...value, rarity }))} />
          </div>
        </Section>
      </div>
      <Section title="Descripción General">
        <TextArea aria-label="Descripción General" rows={6} placeholder="Describe el objeto, su forma, textura y aura..." value={row.description} onChange={(description) => setRow((value) => ({ ...value, description }))} />
      </Section>
      <LinkedBooksSection
        title="Asignación a Proyectos (Saga)"
        badge="Elemento compartido"
        line="Vincula este artefacto a otros libros de la saga para evitar duplicados. Aparecerá en el inventario de cada proyecto seleccionado."
        novels={category.allNovels}
        books={books}
        onChange={setBooks}
      />
      <Section title="Fabricante / Origen">
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Origen Principal (Texto)" placeholder="Cualquier organización o creador..." value={meta.lore.creator} onChange={(creator) => setMeta((value) => ({ ...value, lore: { ...value.lore, creator } }))} />
          <ParentPicker
            label="Superior / Pertenece a..."
            kinds={OWNER_KINDS}
            parent={row}
            choices={ownerChoices(row.parent_type ?? "", owners, row.id)}
            onChange={(parent) => setRow((value) => ({ ...value, ...parent }))}
            hint="Ej: Un vehículo que pertenece a un ejército, o una joya que pertenece a una colección."
          />
        </div>
      </Section>
    </div>
  );
}

function Properties({ meta, setMeta }: Props) {
  const properties = meta.properties;
  const setProperties = (change: Partial<ItemProperties>) => setMeta((value) => ({ ...value, properties: { ...value.properties, ...change } }));
  const abilities = meta.abilities;
  return (
    <div className="space-y-6">
      <Section title="Atributos Físicos">
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Material" placeholder="Vibranium, Acero Valyrio..." value={properties.material} onChange={(material) => setProperties({ material })} />
          <TextField label="Peso" placeholder="2.5kg, Ligero..." value={properties.weight} onChange={(weight) => setProperties({ weight })} />
          <TextField label="Valor" placeholder="1000 Créditos, Impagable..." value={properties.value} onChange={(value) => setProperties({ value })} />
          <TextField label="Estado" placeholder="Deteriorado, Nuevo, Antiguo..." value={properties.condition} onChange={(condition) => setProperties({ condition })} />
        </div>
        <label className="mt-5 flex cursor-pointer items-center gap-3">
          <input type="checkbox" role="switch" className="peer sr-only" checked={properties.is_unique === true} onChange={(event) => setProperties({ is_unique: event.target.checked })} />
          <span aria-hidden className="relative h-6 w-11 rounded-full bg-white/10 transition peer-checked:bg-brand after:absolute after:left-0.5 after:top-0.5 after:h-5 after:w-5 after:rounded-full after:bg-white after:transition peer-checked:after:translate-x-5" />
          <span className="text-sm font-semibold text-white/80">Objeto Único</span>
        </label>
        {properties.is_unique !== true && (
          <TextField className="mt-4" label="Cantidad / Límite Existente" placeholder="Ej: 50 unidades, Ilimitado..." value={properties.quantity} onChange={(quantity) => setProperties({ quantity })} />
        )}
      </Section>
      <Section title="Habilidades" aside={<AddButton onClick={() => setMeta((value) => ({ ...value, abilities: [...value.abilities, { id: entryId(), name: "Nueva Habilidad", effect: "" }] }))}>+ Añadir</AddButton>}>
        <ul className="space-y-3">
          {abilities.map((ability, index) => (
            <li key={`${ability.id}-${index}`} className="rounded-2xl bg-white/[0.04] p-4">
              <div className="mb-2 flex items-center gap-2">
                <TextField aria-label="Nombre del efecto" compact className="flex-1" placeholder="Nombre del efecto" value={ability.name} onChange={(name) => setMeta((value) => ({ ...value, abilities: replacedAt(abilities, index, { ...ability, name }) }))} />
                <RemoveButton label={`Quitar ${ability.name}`} onClick={() => setMeta((value) => ({ ...value, abilities: removedAt(abilities, index) }))} />
              </div>
              <TextArea aria-label="Descripción del efecto o poder..." compact rows={2} placeholder="Descripción del efecto o poder..." value={ability.effect} onChange={(effect) => setMeta((value) => ({ ...value, abilities: replacedAt(abilities, index, { ...ability, effect }) }))} />
            </li>
          ))}
        </ul>
      </Section>
    </div>
  );
}

function Variations({ meta, setMeta }: Props) {
  const variations = meta.variations;
  return (
    <Section title="Variaciones del Modelo" aside={<AddButton onClick={() => setMeta((value) => ({ ...value, variations: [...value.variations, { id: entryId(), name: "Variante A", description: "" }] }))}>+ Añadir Variante</AddButton>}>
      {variations.length === 0 ? (
        <p className="py-6 text-center text-sm text-white/40">Define variantes (Ej: Mark I, Mark II, Prototipo...)</p>
      ) : (
        <ul className="grid gap-4 md:grid-cols-2">
          {variations.map((variation, index) => (
            <li key={`${variation.id}-${index}`} className="flex gap-3 rounded-2xl bg-white/[0.04] p-4">
              <span className="flex h-16 w-16 shrink-0 items-center justify-center rounded-xl bg-black/30 text-white/20">
                <Box size={24} aria-hidden />
              </span>
              <div className="flex-1 space-y-2">
                <TextField aria-label="Nombre de la Variante" compact placeholder="Nombre de la Variante" value={variation.name} onChange={(name) => setMeta((value) => ({ ...value, variations: replacedAt(variations, index, { ...variation, name }) }))} />
                <TextArea aria-label="Diferencias técnicas, estéticas..." compact rows={2} placeholder="Diferencias técnicas, estéticas..." value={variation.description} onChange={(description) => setMeta((value) => ({ ...value, variations: replacedAt(variations, index, { ...variation, description }) }))} />
              </div>
              <RemoveButton label={`Quitar ${variation.name}`} onClick={() => setMeta((value) => ({ ...value, variations: removedAt(variations, index) }))} />
            </li>
          ))}
        </ul>
      )}
    </Section>
  );
}

function Components({ row, meta, setMeta, listRows }: Props) {
  const others = listRows.filter((item) => row.id === undefined || Number(item.id) !== Number(row.id));
  return (
    <Section title="Componentes / Armamento Integrado">
      <p className="mb-4 text-sm text-white/50">Selecciona otros objetos que forman parte de este artefacto o vehículo (Ej: Misiles para un avión, Núcleo para una armadura).</p>
      {listRows.length <= 1 ? (
        <p className="text-xs italic text-white/30">Crea otros objetos primero para poder asignarlos como componentes.</p>
      ) : (
        <CheckList label="Componentes" entities={others} chosen={meta.sub_items} onChange={(sub_items) => setMeta((value) => ({ ...value, sub_items }))} empty="" withType />
      )}
    </Section>
  );
}

function Lore({ meta, setMeta }: Props) {
  const setLore = (change: Partial<ItemMetadata["lore"]>) => setMeta((value) => ({ ...value, lore: { ...value.lore, ...change } }));
  return (
    <div className="space-y-6">
      <Section title="Historia del Artefacto">
        <div className="grid gap-4 md:grid-cols-2">
          <TextField label="Creador / Forjador" value={meta.lore.creator} onChange={(creator) => setLore({ creator })} />
          <TextField label="Antigüedad" value={meta.lore.age} onChange={(age) => setLore({ age })} />
        </div>
      </Section>
      <Section title="Leyendas y Rumores">
        <TextArea aria-label="Leyendas y Rumores" rows={6} placeholder="Se dice que este objeto fue hallado en..." value={meta.lore.legends} onChange={(legends) => setLore({ legends })} />
      </Section>
    </div>
  );
}

function Technical({ meta, setMeta }: Props) {
  const setTechnical = (change: Partial<ItemMetadata["technical"]>) => setMeta((value) => ({ ...value, technical: { ...value.technical, ...change } }));
  const complexity = Number(meta.technical.complexity) || 1;
  return (
    <Section title="Especificaciones Técnicas">
      <div className="grid gap-4 md:grid-cols-2">
        <TextField label="Dimensiones" value={meta.technical.dimensions} onChange={(dimensions) => setTechnical({ dimensions })} />
        <TextField label="Fuente de Energía" value={meta.technical.energy_source} onChange={(energy_source) => setTechnical({ energy_source })} />
      </div>
      <SliderField className="mt-5" label="Complejidad / Nivel" min={1} max={10} value={complexity} display={complexity} onChange={(level) => setTechnical({ complexity: String(level) })} />
      <div className="mt-1 flex justify-between text-[10px] font-bold uppercase tracking-wider text-white/30">
        <span>BÁSICO</span>
        <span>AVANZADO</span>
      </div>
    </Section>
  );
}

function Runes({ meta, setMeta }: Props) {
  const runes = meta.runes;
  const setRune = (index: number, change: Partial<ItemMetadata["runes"][number]>) => setMeta((value) => ({ ...value, runes: replacedAt(runes, index, { ...runes[index]!, ...change }) }));
  return (
    <Section title="Grabados & Runas de Poder">
      <p className="mb-4 text-sm text-white/50">Incrusta runas mágicas para imbuir el objeto con propiedades latentes.</p>
      <div className="mb-6 flex flex-wrap items-center gap-3" aria-label="Runas">
        {runes.map((rune, index) => {
          const Icon = runeIcon(rune.symbol);
          return (
            <span key={`${rune.id}-${index}`} className="flex items-center gap-2 rounded-xl border border-white/10 bg-black/30 px-3 py-2 text-xs font-bold text-white/80">
              <Icon size={16} style={{ color: rune.color, filter: `drop-shadow(0 0 6px ${rune.color})` }} aria-hidden />
              {rune.name}
            </span>
          );
        })}
        <button type="button" aria-label="Añadir runa" onClick={() => setMeta((value) => ({ ...value, runes: [...value.runes, newRune()] }))} className="flex h-9 w-9 items-center justify-center rounded-xl border border-dashed border-brand/50 text-brand hover:bg-brand/15">
          <Plus size={16} aria-hidden />
        </button>
      </div>
      <ul className="space-y-3">
        {runes.map((rune, index) => (
          <li key={`${rune.id}-${index}`} className="grid items-center gap-3 rounded-2xl bg-white/[0.04] p-4 md:grid-cols-[10rem_auto_1fr_2fr_auto]">
            <SelectField aria-label="Símbolo" compact value={RUNE_SYMBOLS.some((symbol) => symbol.value === rune.symbol) ? rune.symbol : "Arcana"} options={RUNE_SYMBOLS} onChange={(symbol) => setRune(index, { symbol })} />
            <span className="flex items-center gap-2 text-[10px] font-bold uppercase text-white/40">
              <ColorField aria-label="Color de la runa" value={rune.color} onChange={(color) => setRune(index, { color })} className="block h-8 w-8 cursor-pointer" />
              Hex
            </span>
            <TextField aria-label="Nombre de la Runa" compact placeholder="Nombre de la Runa" value={rune.name} onChange={(name) => setRune(index, { name })} />
            <TextField aria-label="Efecto pasivo o activo..." compact placeholder="Efecto pasivo o activo..." value={rune.effect} onChange={(effect) => setRune(index, { effect })} />
            <RemoveButton label={`Quitar ${rune.name}`} onClick={() => setMeta((value) => ({ ...value, runes: removedAt(runes, index) }))} />
          </li>
        ))}
      </ul>
    </Section>
  );
}

export function ItemTabs({ tab, ...parts }: Props & { tab: string }) {
  switch (tab) {
    case "properties":
      return <Properties {...parts} />;
    case "variations":
      return <Variations {...parts} />;
    case "components":
      return <Components {...parts} />;
    case "lore":
      return <Lore {...parts} />;
    case "technical":
      return <Technical {...parts} />;
    case "custom":
      return <CustomAttributes attributes={parts.meta.customAttributes} onChange={(customAttributes) => parts.setMeta((value) => ({ ...value, customAttributes }))} texts={ATTRIBUTE_TEXTS} />;
    case "runes":
      return <Runes {...parts} />;
    default:
      return <Overview {...parts} />;
  }
}
