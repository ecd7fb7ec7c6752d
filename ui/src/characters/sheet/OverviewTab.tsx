// "Resumen": the portrait, profile and saga appearance on the left; world links, narrative context,
// custom attributes, the analysis, traits with the radar and tags on the right.
import { Brain, Globe2, Link2, ListPlus, Plus, Tags, Trash2, User, X } from "lucide-react";
import { useRef, useState } from "react";
import type { CharacterMetadata } from "@/data/characterMetadata";
import { sameId } from "@/data/ids";
import { cn } from "@/frame/cn";
import { ChoiceGroup } from "@/frame/forms/ChoiceGroup";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { Section } from "@/frame/forms/Section";
import { SelectField } from "@/frame/forms/SelectField";
import { TextField } from "@/frame/forms/TextField";
import { afterCommit } from "@/frame/forms/tagRules";
import { LinkedBooksPanel } from "@/frame/sheet/LinkedBooksPanel";
import { AnalysisPanel } from "./AnalysisPanel";
import type { CharacterAnalysis } from "./analysis";
import { PersonalityRadar } from "./PersonalityRadar";
import { PortraitPanel } from "./PortraitPanel";
import { editGroup, editListEntry, editMetadata, editRow, removeListEntry, type ApplyEdit } from "./sheetEdits";
import { newAttribute, newTrait, RADAR_MIN_TRAITS, ROLES, type WorkingCharacter } from "./sheetRules";
import type { NamedRow, NovelRow } from "./sheetTypes";

interface OverviewTabProps {
  working: WorkingCharacter;
  edit: ApplyEdit;
  allNovels: readonly NovelRow[];
  /** The novels the sheet read itself, for "Novela Asignada". */
  ownNovels: readonly NovelRow[];
  allLocations: readonly NamedRow[];
  allCultures: readonly NamedRow[];
  allFactions: readonly NamedRow[];
  allMagicSystems: readonly NamedRow[];
  analysis: CharacterAnalysis | null;
  onDropAnalysis: () => void;
}

export function OverviewTab(props: OverviewTabProps) {
  const { working, edit, allNovels, analysis, onDropAnalysis } = props;
  const vitals = working.metadata.vitals;
  return (
    <div className="grid gap-6 xl:grid-cols-[minmax(0,22rem)_minmax(0,1fr)]">
      <div className="space-y-6">
        <PortraitPanel working={working} edit={edit} />
        <Section title="Perfil del Personaje" icon={<User size={14} />}>
          <div className="grid grid-cols-2 gap-4">
            <TextField compact label="Edad" value={vitals.age} onChange={(value) => edit(editGroup("vitals", "age", value))} />
            <TextField compact label="Altura" value={vitals.height} onChange={(value) => edit(editGroup("vitals", "height", value))} />
          </div>
          <div className="mt-4 space-y-4">
            <TextField compact label="Arquetipo" value={vitals.archetype} onChange={(value) => edit(editGroup("vitals", "archetype", value))} />
            <TextField
              compact
              label="Apodos / Alias (Separados por coma)"
              placeholder="Ej: Plav-05, Lider Raven..."
              value={vitals.nicknames}
              onChange={(value) => edit(editGroup("vitals", "nicknames", value))}
            />
            <TextField
              compact
              label="Rango Táctico / Militar"
              placeholder="Ej: Capitán, Comandante..."
              value={vitals.rank}
              onChange={(value) => edit(editGroup("vitals", "rank", value))}
            />
          </div>
        </Section>
        <Section title="Aparición en Saga" icon={<Link2 size={14} />}>
          <LinkedBooksPanel
            novels={allNovels}
            homeMark="Original"
            books={{ home: working.row.novel_id ?? null, secondary: working.secondary }}
            onChange={(books) =>
              edit((w) => ({ ...w, row: { ...w.row, novel_id: books.home === null ? null : Number(books.home) }, secondary: books.secondary }))
            }
          />
        </Section>
      </div>

      <div className="min-w-0 space-y-6">
        {analysis !== null && <AnalysisPanel analysis={analysis} onClose={onDropAnalysis} />}
        <WorldLinks {...props} />
        <NarrativeContext working={working} edit={edit} ownNovels={props.ownNovels} />
        <CustomAttributes working={working} edit={edit} />
        <Traits metadata={working.metadata} edit={edit} />
        <TagsSection tags={working.metadata.tags} edit={edit} />
      </div>
    </div>
  );
}

const idText = (id: unknown) => (id === undefined || id === null || id === "" ? "" : String(id));
const idValue = (text: string) => (text === "" ? null : Number(text));
const options = (rows: readonly NamedRow[]) => rows.map((row) => ({ value: String(row.id), label: row.name }));

function WorldLinks({ working, edit, allLocations, allCultures, allFactions, allMagicSystems }: OverviewTabProps) {
  const vitals = working.metadata.vitals;
  const [search, setSearch] = useState("");
  const assigned = vitals.faction_ids;
  const shown = assigned.flatMap((id) => allFactions.filter((faction) => sameId(faction.id, id)));
  const wanted = search.toLowerCase();
  const offered = allFactions.filter(
    (faction) => faction.name.toLowerCase().includes(wanted) && !assigned.some((id) => sameId(id, faction.id)),
  );
  return (
    <Section title="Vínculos con el Universo" icon={<Globe2 size={14} />}>
      <div className="grid gap-4 md:grid-cols-2">
        <SelectField
          compact
          label="Ubicación / Origen"
          emptyLabel="-- Paradero Desconocido --"
          value={idText(vitals.location_id)}
          options={options(allLocations)}
          onChange={(value) => edit(editGroup("vitals", "location_id", idValue(value)))}
        />
        <SelectField
          compact
          label="Cultura / Etnia"
          emptyLabel="-- Sin Cultura Específica --"
          value={idText(vitals.culture_id)}
          options={options(allCultures)}
          onChange={(value) => edit(editGroup("vitals", "culture_id", idValue(value)))}
        />
        <div className="md:col-span-2">
          <span className="mb-2 block text-xs font-semibold uppercase tracking-wider text-white/50">Bandos / Organizaciones</span>
          <div className="mb-2 flex flex-wrap gap-2">
            {shown.map((faction) => (
              <span key={faction.id} className="flex items-center gap-1 rounded-lg bg-brand/15 py-1 pl-3 pr-1 text-xs font-semibold text-white/90">
                {faction.name}
                <button
                  type="button"
                  aria-label={`Quitar ${faction.name}`}
                  onClick={() => edit(editGroup("vitals", "faction_ids", assigned.filter((id) => !sameId(id, faction.id))))}
                  className="rounded p-0.5 text-white/50 hover:bg-white/10 hover:text-white"
                >
                  <X size={12} aria-hidden />
                </button>
              </span>
            ))}
          </div>
          <input
            aria-label="Buscar o asignar organización"
            placeholder="Buscar o asignar organización..."
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            className={COMPACT_FIELD_CLASS}
          />
          {search !== "" && (
            <ul className="mt-2 max-h-48 overflow-y-auto rounded-xl border border-white/10 bg-surface">
              {offered.length === 0 ? (
                <li className="px-4 py-2 text-sm text-white/40">No se encontraron resultados</li>
              ) : (
                offered.map((faction) => (
                  <li key={faction.id}>
                    <button
                      type="button"
                      onClick={() => {
                        edit(editGroup("vitals", "faction_ids", [...assigned, faction.id]));
                        setSearch("");
                      }}
                      className="w-full px-4 py-2 text-left text-sm text-white/80 hover:bg-brand/20 hover:text-white"
                    >
                      {faction.name}
                    </button>
                  </li>
                ))
              )}
            </ul>
          )}
        </div>
        <SelectField
          compact
          className="md:col-span-2"
          label="Sistema de Poder"
          emptyLabel="-- Sin Habilidades Especiales --"
          value={idText(vitals.magic_id)}
          options={options(allMagicSystems)}
          onChange={(value) => edit(editGroup("vitals", "magic_id", idValue(value)))}
        />
      </div>
    </Section>
  );
}

function NarrativeContext({ working, edit, ownNovels }: { working: WorkingCharacter; edit: ApplyEdit; ownNovels: readonly NovelRow[] }) {
  const role = working.row.role ?? "";
  const custom = (ROLES as readonly string[]).includes(role) ? "" : role;
  return (
    <Section title="Contexto Narrativo" icon={<Brain size={14} />}>
      <SelectField
        compact
        label="Novela Asignada"
        emptyLabel="-- Sin Asignar --"
        value={idText(working.row.novel_id)}
        options={ownNovels.map((novel) => ({ value: String(novel.id), label: novel.title }))}
        onChange={(value) => edit(editRow("novel_id", idValue(value)))}
      />
      <span className="mb-2 mt-4 block text-xs font-semibold uppercase tracking-wider text-white/50">Rol</span>
      <div className="flex flex-wrap items-center gap-2">
        <ChoiceGroup label="Rol" choices={ROLES.map((value) => ({ value }))} value={role} onChange={(value) => edit(editRow("role", value))} />
        <input
          aria-label="Otro rol"
          placeholder="Otro..."
          value={custom}
          onChange={(event) => edit(editRow("role", event.target.value))}
          className={cn(COMPACT_FIELD_CLASS, "w-32")}
        />
      </div>
    </Section>
  );
}

function CustomAttributes({ working, edit }: { working: WorkingCharacter; edit: ApplyEdit }) {
  const attributes = working.metadata.customAttributes;
  return (
    <Section
      title="Atributos Personalizados"
      icon={<ListPlus size={14} />}
      aside={<SmallAction label="Añadir Campo" onClick={() => edit(editMetadata((m) => ({ ...m, customAttributes: [...m.customAttributes, newAttribute()] })))} />}
    >
      {attributes.length === 0 ? (
        <p className="text-sm text-white/40">No hay atributos personalizados definidos.</p>
      ) : (
        <div className="space-y-3">
          {attributes.map((attribute) => (
            <div key={attribute.id} className="flex items-center gap-3">
              <input
                aria-label="Nombre del atributo"
                placeholder="Nombre del Atributo..."
                value={attribute.name}
                onChange={(event) => edit(editListEntry("customAttributes", attribute.id, { name: event.target.value }))}
                className={cn(COMPACT_FIELD_CLASS, "w-1/3 font-semibold")}
              />
              <input
                aria-label="Valor del atributo"
                placeholder="Valor (ej: Religión, Secreto, Nivel...)"
                value={attribute.value}
                onChange={(event) => edit(editListEntry("customAttributes", attribute.id, { value: event.target.value }))}
                className={COMPACT_FIELD_CLASS}
              />
              <RemoveButton label={`Quitar ${attribute.name}`} onClick={() => edit(removeListEntry("customAttributes", attribute.id))} />
            </div>
          ))}
        </div>
      )}
    </Section>
  );
}

function Traits({ metadata, edit }: { metadata: CharacterMetadata; edit: ApplyEdit }) {
  const traits = metadata.traits;
  return (
    <Section
      title="Perfil Psicológico & Rasgos"
      icon={<Brain size={14} />}
      aside={<SmallAction label="+ Añadir Rasgo" onClick={() => edit(editMetadata((m) => ({ ...m, traits: [...m.traits, newTrait()] })))} />}
    >
      <p className="mb-3 text-[10px] font-bold uppercase tracking-[0.2em] text-white/40">Esquema Psicológico Proyectado</p>
      {traits.length >= RADAR_MIN_TRAITS ? (
        <PersonalityRadar traits={traits} />
      ) : (
        <p className="mb-4 text-sm text-white/40">Añade al menos 3 rasgos para visualizar el radar de personalidad.</p>
      )}
      <div className="mt-4 grid gap-3 md:grid-cols-2">
        {traits.map((trait) => {
          const value = Math.min(3, Math.max(-3, Math.round(Number(trait.value) || 0)));
          return (
            <div key={trait.id} className="rounded-2xl border border-white/5 bg-black/20 p-4" data-testid="trait-card">
              <div className="flex items-center gap-2">
                <input
                  aria-label="Rasgo"
                  value={trait.name}
                  onChange={(event) => edit(editListEntry("traits", trait.id, { name: event.target.value }))}
                  className="min-w-0 flex-1 bg-transparent text-sm font-bold text-white outline-none"
                />
                <input
                  aria-label="Opuesto"
                  value={trait.secondaryName ?? ""}
                  onChange={(event) => edit(editListEntry("traits", trait.id, { secondaryName: event.target.value }))}
                  className="min-w-0 flex-1 bg-transparent text-right text-sm font-bold text-white/60 outline-none"
                />
                <RemoveButton label={`Quitar ${trait.name}`} onClick={() => edit(removeListEntry("traits", trait.id))} />
              </div>
              <input
                type="range"
                aria-label={`Valor de ${trait.name}`}
                min={-3}
                max={3}
                step={1}
                value={value}
                onChange={(event) => edit(editListEntry("traits", trait.id, { value: Math.round(Number(event.target.value)) }))}
                className="mt-3 w-full cursor-pointer accent-[#3b82f6]"
              />
              <div className="mt-1 flex justify-between px-1" aria-hidden>
                {[-3, -2, -1, 0, 1, 2, 3].map((dot) => (
                  <span key={dot} className={cn("h-1.5 w-1.5 rounded-full", dot === value ? "bg-[#3b82f6] shadow-[0_0_6px_#3b82f6]" : "bg-white/15")} />
                ))}
              </div>
            </div>
          );
        })}
      </div>
    </Section>
  );
}

function TagsSection({ tags, edit }: { tags: readonly string[]; edit: ApplyEdit }) {
  const [adding, setAdding] = useState(false);
  const [text, setText] = useState("");
  // Escape closes the field and keeps its text for the next time; the blur that follows adds nothing.
  const escaped = useRef(false);
  const commit = () => {
    if (escaped.current) {
      escaped.current = false;
      return;
    }
    const next = afterCommit(tags, text);
    if (next.tags.length !== tags.length) edit(editMetadata((m) => ({ ...m, tags: next.tags })));
    setText("");
    setAdding(false);
  };
  return (
    <Section title="Descriptor de Etiquetas" icon={<Tags size={14} />}>
      <div className="flex flex-wrap items-center gap-2">
        {tags.map((tag, index) => (
          <span key={`${tag}-${index}`} className="flex items-center gap-1 rounded-lg border border-white/10 bg-white/5 py-1 pl-3 pr-1 text-xs font-semibold text-white/80">
            {tag}
            <button
              type="button"
              aria-label={`Quitar ${tag}`}
              onClick={() => edit(editMetadata((m) => ({ ...m, tags: m.tags.filter((entry) => entry !== tag) })))}
              className="rounded p-0.5 text-white/40 hover:bg-white/10 hover:text-white"
            >
              <X size={12} aria-hidden />
            </button>
          </span>
        ))}
        {adding ? (
          <input
            autoFocus
            aria-label="Nueva etiqueta"
            placeholder="..."
            value={text}
            onChange={(event) => setText(event.target.value)}
            onKeyDown={(event) => {
              if (event.key === "Enter") commit();
              if (event.key === "Escape") {
                escaped.current = true;
                setAdding(false);
              }
            }}
            onBlur={commit}
            className={cn(COMPACT_FIELD_CLASS, "w-32 py-1")}
          />
        ) : (
          <SmallAction label="+ Etiqueta" onClick={() => setAdding(true)} />
        )}
      </div>
    </Section>
  );
}

function SmallAction({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="flex items-center gap-1 rounded-lg border border-brand/40 px-2.5 py-1 text-[11px] font-bold uppercase tracking-wider text-brand transition hover:bg-brand/10"
    >
      {label.startsWith("+") ? null : <Plus size={12} aria-hidden />}
      {label}
    </button>
  );
}

function RemoveButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <button type="button" aria-label={label} onClick={onClick} className="rounded-lg p-1.5 text-white/30 transition hover:bg-red-500/15 hover:text-red-300">
      <Trash2 size={14} aria-hidden />
    </button>
  );
}
