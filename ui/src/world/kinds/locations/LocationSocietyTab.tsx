import { Coins, Users } from "lucide-react";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import type { Location } from "@/data/stores/locations";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { TextArea } from "@/frame/forms/TextArea";
import { idFromSelect, TagTextField, TextList, type SheetPartProps } from "../../shared";
import type { LocationMetadata, Society } from "./locationMetadata";
import { residentsOf, TAGS, WEALTH_LEVELS } from "./locationRules";

type Props = SheetPartProps<Location, LocationMetadata>;

export function LocationSocietyTab({ row, meta, setMeta, category, prompt }: Props) {
  const society = meta.society;
  const setSociety = (change: Partial<Society>) => setMeta((value) => ({ ...value, society: { ...value.society, ...change } }));
  const residents = residentsOf(category.lists.characters, row.id);
  const idText = (id: unknown) => (id === undefined || id === null ? "" : String(id));
  return (
    <div className="space-y-6">
      <Section title="Estructura Social" icon={<Users size={14} aria-hidden />}>
        <div className="grid gap-4 md:grid-cols-2">
          <TagTextField {...TAGS.population} value={society.population} onChange={(population) => setSociety({ population })} />
          <TagTextField {...TAGS.government} value={society.government} onChange={(government) => setSociety({ government })} />
          <SelectField
            label="Cultura Dominante"
            value={idText(society.culture_id)}
            emptyLabel="-- N/A --"
            options={category.lists.cultures.map((culture) => ({ value: String(culture.id), label: culture.name }))}
            onChange={(choice) => setSociety({ culture_id: idFromSelect(choice) })}
          />
          <SelectField
            label="Soberanía"
            value={idText(society.faction_id)}
            emptyLabel="-- Neutral --"
            options={category.lists.factions.map((faction) => ({ value: String(faction.id), label: faction.name }))}
            onChange={(choice) => setSociety({ faction_id: idFromSelect(choice) })}
          />
        </div>
      </Section>

      <div className="glass-panel rounded-3xl p-6">
        <div className="grid gap-6 md:grid-cols-2">
          <TextList
            label="Leyes & Tradiciones"
            entries={Array.isArray(society.customs) ? society.customs : []}
            onChange={(customs) => setSociety({ customs })}
            prompt={prompt}
            ask={{ title: "Nueva Tradición", description: "¿Qué costumbre o ley define a este pueblo?", placeholder: "Ej: Silencio al atardecer, Ofrendas..." }}
            empty="No hay tradiciones registradas."
          />
          <TextList
            label="Artículos Prohibidos"
            entries={Array.isArray(society.illegal_items) ? society.illegal_items : []}
            onChange={(illegal_items) => setSociety({ illegal_items })}
            prompt={prompt}
            ask={{ title: "Añadir Prohibición", description: "¿Qué objeto o actividad está prohibida en este lugar?", placeholder: "Ej: Armas de fuego, Magia de sangre..." }}
            empty="No hay restricciones registradas."
          />
        </div>
      </div>

      <Section title="Economía & Comercio" icon={<Coins size={14} aria-hidden />}>
        <div className="grid gap-4 md:grid-cols-2">
          <SelectField
            label="Nivel de Riqueza"
            value={society.wealth_level ?? ""}
            emptyLabel="-- No Especificado --"
            options={WEALTH_LEVELS}
            onChange={(wealth_level) => setSociety({ wealth_level })}
          />
          <TagTextField {...TAGS.trade} value={society.trade_focus} onChange={(trade_focus) => setSociety({ trade_focus })} />
        </div>
        <TextArea
          className="mt-4"
          label="Exportaciones & Recursos Clave"
          placeholder="Describe los materiales, tecnología o servicios que este lugar ofrece al mundo..."
          value={society.resources}
          onChange={(resources) => setSociety({ resources })}
        />
      </Section>

      <Section title="Censo de Habitantes" icon={<Users size={14} aria-hidden />} aside={<span className="rounded-full bg-brand/15 px-3 py-1 text-[10px] font-bold text-brand">{residents.length} Residentes</span>}>
        {residents.length === 0 ? (
          <div className="py-6 text-center text-white/40">
            <p className="font-semibold">No hay personajes vinculados</p>
            <p className="mt-1 text-sm">Asigna una ubicación desde la ficha de personaje</p>
          </div>
        ) : (
          <ul className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3" aria-label="Residentes">
            {residents.map((character) => (
              <li key={character.id} className="flex items-center gap-3 rounded-2xl bg-white/[0.04] p-3">
                <span className="h-10 w-10 shrink-0 overflow-hidden rounded-xl">
                  <CharacterPortrait src={character.image} name={character.name} className="h-full w-full" />
                </span>
                <span className="min-w-0">
                  <span className="block truncate text-sm font-semibold text-white">{character.name}</span>
                  <span className="block truncate text-[10px] uppercase tracking-wider text-white/40">{typeof character.role === "string" && character.role !== "" ? character.role : "Habitante"}</span>
                </span>
              </li>
            ))}
          </ul>
        )}
      </Section>
    </div>
  );
}
