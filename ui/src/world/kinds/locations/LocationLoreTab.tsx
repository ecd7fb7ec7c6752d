import { CalendarPlus, Landmark, MapPinned, Route, ScrollText, Trash2 } from "lucide-react";
import { useContext, useState } from "react";
import type { Draft } from "@/data/records";
import type { Location } from "@/data/stores/locations";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { Section } from "@/frame/forms/Section";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { useModals } from "@/frame/modals/ModalProvider";
import { entryId, PromptButton, removedAt, replacedAt, storeTimelineEvent, TextList, TimelineEventDialogContext, type SheetPartProps } from "../../shared";
import { eventAt } from "./locationEvents";
import type { Lore, LocationMetadata } from "./locationMetadata";
import { eventsAt } from "./locationRules";

type Props = SheetPartProps<Location, LocationMetadata>;

export function LocationLoreTab({ row, meta, setMeta, category, prompt }: Props) {
  const { showToast } = useModals();
  const EventDialog = useContext(TimelineEventDialogContext);
  const [draft, setDraft] = useState<Draft<TimelineEvent> | null>(null);
  const lore = meta.lore;
  const setLore = (change: (value: Lore) => Lore) => setMeta((value) => ({ ...value, lore: change(value.lore) }));
  const milestones = Array.isArray(lore.milestones) ? lore.milestones : [];
  const pois = Array.isArray(lore.pois) ? lore.pois : [];
  const events = eventsAt(category.lists.timelineEvents, row.id);

  const storeEvent = async (event: Draft<TimelineEvent>) => {
    try {
      await storeTimelineEvent(event, category.novelId);
    } catch (error) {
      console.error("Error saving timeline event from location", error);
      showToast("Error al guardar el evento histórico", "error");
      return;
    }
    setDraft(null);
    void category.reloadLists();
    showToast("Evento histórico añadido correctamente", "success");
  };

  return (
    <div className="space-y-6">
      <div className="grid gap-6 lg:grid-cols-2">
        <Section
          title="Hitos Históricos"
          icon={<Landmark size={14} aria-hidden />}
          aside={
            <PromptButton
              onClick={() =>
                prompt({
                  title: "Nuevo Hito",
                  description: "¿Qué evento marcó la historia de este lugar?",
                  placeholder: "Ej: La gran inundación, Fundación...",
                  onConfirm: (event) => {
                    if (event !== "") setLore((value) => ({ ...value, milestones: [...(Array.isArray(value.milestones) ? value.milestones : []), { id: entryId(), event, date: "Desconocido" }] }));
                  },
                })
              }
            >
              [+] Añadir
            </PromptButton>
          }
        >
          {milestones.length === 0 ? (
            <p className="text-xs italic text-white/30">Sin hitos registrados</p>
          ) : (
            <ul className="space-y-2" aria-label="Hitos Históricos">
              {milestones.map((milestone, index) => (
                <li key={`${milestone.id}-${index}`} className="flex items-center gap-3 rounded-xl bg-white/[0.04] px-3 py-2">
                  <span className="flex-1 text-sm text-white/85">{milestone.event}</span>
                  <TextField
                    aria-label="Época / Año..."
                    compact
                    className="w-40"
                    placeholder="Época / Año..."
                    value={milestone.date}
                    onChange={(date) => setLore((value) => ({ ...value, milestones: replacedAt(milestones, index, { ...milestone, date }) }))}
                  />
                  <button type="button" aria-label={`Quitar ${milestone.event}`} onClick={() => setLore((value) => ({ ...value, milestones: removedAt(milestones, index) }))} className="rounded-lg p-1.5 text-white/40 hover:bg-red-500/20 hover:text-red-400">
                    <Trash2 size={14} aria-hidden />
                  </button>
                </li>
              ))}
            </ul>
          )}
        </Section>

        <Section
          title="Puntos de Interés"
          icon={<MapPinned size={14} aria-hidden />}
          aside={
            <PromptButton
              onClick={() =>
                prompt({
                  title: "Nueva Sub-ubicación",
                  description: "Añade un edificio, bar, laboratorio o punto clave dentro de este lugar.",
                  placeholder: "Nombre del POI...",
                  onConfirm: (name) => {
                    if (name !== "") setLore((value) => ({ ...value, pois: [...(Array.isArray(value.pois) ? value.pois : []), { id: entryId(), name, description: "" }] }));
                  },
                })
              }
            >
              [+] Añadir
            </PromptButton>
          }
        >
          <ul className="space-y-3" aria-label="Puntos de Interés">
            {pois.map((poi, index) => (
              <li key={`${poi.id}-${index}`} className="flex items-start gap-3 rounded-xl bg-white/[0.04] p-3">
                <div className="flex-1 space-y-2">
                  <TextField aria-label="Nombre del punto de interés" compact value={poi.name} onChange={(name) => setLore((value) => ({ ...value, pois: replacedAt(pois, index, { ...poi, name }) }))} />
                  <TextField aria-label="Breve descripción..." compact placeholder="Breve descripción..." value={poi.description} onChange={(description) => setLore((value) => ({ ...value, pois: replacedAt(pois, index, { ...poi, description }) }))} />
                </div>
                <button type="button" aria-label={`Quitar ${poi.name}`} onClick={() => setLore((value) => ({ ...value, pois: removedAt(pois, index) }))} className="rounded-lg p-1.5 text-white/40 hover:bg-red-500/20 hover:text-red-400">
                  <Trash2 size={14} aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        </Section>
      </div>

      <Section
        title="Crónicas & Legado"
        icon={<ScrollText size={14} aria-hidden />}
        aside={
          EventDialog !== null && row.id !== undefined ? (
            <button type="button" onClick={() => setDraft(eventAt(category.novelId, row.id))} className="flex items-center gap-2 rounded-lg bg-brand/15 px-3 py-1.5 text-xs font-bold text-brand hover:bg-brand/25">
              <CalendarPlus size={14} aria-hidden />
              Añadir al Eje Temporal
            </button>
          ) : undefined
        }
      >
        <p className="mb-3 text-xs font-semibold uppercase tracking-wider text-white/50">Eventos Históricos Registrados</p>
        <ul className="mb-6 space-y-3" aria-label="Eventos Históricos Registrados">
          {events.map((event) => (
            <li key={event.id} className="rounded-2xl border border-white/10 bg-white/[0.03] p-4">
              <div className="mb-1 flex items-center gap-3 text-[10px] font-bold uppercase tracking-wider">
                <span className="text-white/50">{typeof event.event_date === "string" && event.event_date !== "" ? event.event_date : "Fecha Indeterminada"}</span>
                <span className="rounded-full bg-brand/15 px-2 py-0.5 text-brand">Evento</span>
              </div>
              <p className="font-semibold text-white">{event.title}</p>
              {typeof event.description === "string" && event.description !== "" && <p className="mt-1 text-sm italic text-white/60">"{event.description}"</p>}
            </li>
          ))}
        </ul>
        <TextArea
          label="Notas de Trasfondo & Secretos"
          rows={5}
          placeholder="Escribe la historia profunda, leyendas olvidadas o secretos que solo el narrador conoce..."
          value={lore.historical_context}
          onChange={(historical_context) => setLore((value) => ({ ...value, historical_context }))}
        />
      </Section>

      <Section title="Conflictos & Tensiones Actuales" icon={<Route size={14} aria-hidden />}>
        <TextList
          label="Conflictos & Tensiones Actuales"
          hideLabel
          entries={Array.isArray(lore.routes) ? lore.routes : []}
          onChange={(routes) => setLore((value) => ({ ...value, routes }))}
          prompt={prompt}
          addLabel="[+] Añadir Ruta"
          ask={{
            title: "Añadir Ruta de Comercio/Conflicto",
            description: "Define una ruta hacia otro lugar, indicando su estado (comercial, asediada, etc).",
            placeholder: "Ej: Ruta de la Seda (Comercial), Paso del Norte (Bloqueado)...",
          }}
          empty="No hay rutas registradas."
        />
        <TextArea
          className="mt-5"
          label="Descripción de Conflictos"
          placeholder="Describe las luchas por el control, tensiones entre facciones o peligros de los caminos..."
          value={lore.conflicts}
          onChange={(conflicts) => setLore((value) => ({ ...value, conflicts }))}
        />
      </Section>

      {EventDialog !== null && draft !== null && (
        <EventDialog
          isOpen
          event={draft}
          onClose={() => setDraft(null)}
          onSave={storeEvent}
          allNovels={category.allNovels}
          allCharacters={category.lists.characters}
          allLocations={category.lists.locations}
          allFactions={category.lists.factions}
        />
      )}
    </div>
  );
}
