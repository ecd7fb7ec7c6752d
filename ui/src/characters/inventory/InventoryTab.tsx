// "Inventario": equipment slots of the working metadata, the items the character owns and the armoury.
// Giving or taking back an item writes that item's metadata at once (not with "Guardar").
import {
  Activity, Box, Eye, Gem, Globe, HeartPulse, Plus, Search, Settings, Shield, Sparkles, Sword, Swords, Target, Trash2, X, Zap, type LucideIcon,
} from "lucide-react";
import { useState } from "react";
import { sameId } from "@/data/ids";
import { updateItem } from "@/data/stores/items";
import { cn } from "@/frame/cn";
import { DialogHeader, DialogShell } from "@/frame/dialogs/DialogShell";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { Section } from "@/frame/forms/Section";
import { TextField } from "@/frame/forms/TextField";
import { useModals } from "@/frame/modals/ModalProvider";
import { editListEntry, editMetadata, removeListEntry, type ApplyEdit } from "../sheet/sheetEdits";
import { newSlot, SLOT_ICONS, slotIcon, type SlotIcon, type WorkingCharacter } from "../sheet/sheetRules";
import { armoury, assignedMetadata, itemsOf, rarityOf, releasedMetadata, type InventoryItem } from "./ownership";

export const SLOT_SYMBOLS: Readonly<Record<SlotIcon, LucideIcon>> = {
  Sword, Shield, Gem, Sparkles, Zap, Box, Target, Activity, HeartPulse, Eye, Globe,
};

export const NEEDS_FIRST_SAVE = "Guarda el personaje por primera vez para gestionar su inventario.";

interface InventoryTabProps {
  working: WorkingCharacter;
  edit: ApplyEdit;
  items: readonly InventoryItem[];
  /** The sheet's copy of an item after its metadata was written. */
  onItemChanged: (item: InventoryItem) => void;
}

export function InventoryTab({ working, edit, items, onItemChanged }: InventoryTabProps) {
  const { showToast } = useModals();
  const characterId = working.row.id;
  const name = working.row.name ?? "";
  const owned = characterId === undefined || characterId === null ? [] : itemsOf(items, characterId);
  const [assigning, setAssigning] = useState<string | null>(null);
  const [configuring, setConfiguring] = useState<string | null>(null);
  const [search, setSearch] = useState("");

  const write = async (item: InventoryItem, metadata: () => string, message: string) => {
    try {
      const text = metadata();
      if ((await updateItem(item.novel_id ?? 0, item.id, { metadata: text })) === null) throw new Error(`no item ${item.id}`);
      onItemChanged({ ...item, metadata: text });
      showToast(message, "success");
    } catch (error) {
      console.error("Error updating item owner:", error);
    }
  };

  const slots = working.metadata.loadout;
  const configured = slots.find((slot) => slot.id === configuring);
  const assigningSlot = slots.find((slot) => slot.id === assigning);

  return (
    <div className="grid gap-6 xl:grid-cols-[minmax(0,24rem)_minmax(0,1fr)]">
      <Section
        title="Loadout Activo"
        aside={
          <button type="button" aria-label="Añadir slot" onClick={() => edit(editMetadata((m) => ({ ...m, loadout: [...m.loadout, newSlot()] })))} className="rounded-lg p-1.5 text-brand hover:bg-brand/10">
            <Plus size={16} aria-hidden />
          </button>
        }
      >
        {slots.length === 0 ? (
          <p className="text-sm text-white/40">No hay slots definidos</p>
        ) : (
          <div className="space-y-3">
            {slots.map((slot) => {
              const Icon = SLOT_SYMBOLS[slotIcon(slot.icon)];
              const item = owned.find((candidate) => sameId(candidate.id, slot.itemId));
              return (
                <div
                  key={slot.id}
                  role="button"
                  tabIndex={0}
                  data-testid="loadout-slot"
                  onClick={() => setAssigning(slot.id)}
                  onKeyDown={(event) => event.key === "Enter" && setAssigning(slot.id)}
                  className="flex cursor-pointer items-center gap-3 rounded-2xl border border-white/5 bg-black/20 p-3 transition hover:border-brand/40"
                >
                  <span className="flex h-10 w-10 items-center justify-center rounded-xl bg-brand/15 text-brand">
                    <Icon size={18} aria-hidden />
                  </span>
                  <div className="min-w-0 flex-1">
                    <p className="text-[10px] font-bold uppercase tracking-widest text-white/40">{slot.label}</p>
                    <p className="truncate text-sm font-semibold text-white">{item?.name ?? "Vacio"}</p>
                  </div>
                  {item !== undefined && (
                    <button
                      type="button"
                      aria-label={`Vaciar ${slot.label}`}
                      onClick={(event) => {
                        event.stopPropagation();
                        edit(editListEntry("loadout", slot.id, { itemId: null }));
                      }}
                      className="rounded-lg p-1.5 text-white/40 hover:text-white"
                    >
                      <X size={14} aria-hidden />
                    </button>
                  )}
                  <button
                    type="button"
                    aria-label={`Configurar ${slot.label}`}
                    onClick={(event) => {
                      event.stopPropagation();
                      setConfiguring(slot.id);
                    }}
                    className="rounded-lg p-1.5 text-white/40 hover:text-white"
                  >
                    <Settings size={14} aria-hidden />
                  </button>
                </div>
              );
            })}
          </div>
        )}
        <p className="mt-4 text-xs text-white/40">Click en un slot para asignar objeto del inventario. Usa el engranaje para personalizar el tipo de slot.</p>
      </Section>

      <div className="space-y-6">
        {characterId === undefined || characterId === null ? (
          <p className="glass-panel rounded-3xl p-6 text-sm text-white/60">{NEEDS_FIRST_SAVE}</p>
        ) : (
          <>
            <Section title={`Inventario de ${name}`} aside={<span className="text-xs font-bold text-white/40">{owned.length} Objetos</span>}>
              {owned.length === 0 ? (
                <p className="text-sm text-white/40">Cámara de Tesoros Vacía</p>
              ) : (
                <div className="grid gap-3 md:grid-cols-2">
                  {owned.map((item) => {
                    const rarity = rarityOf(item);
                    return (
                      <div key={item.id} data-testid="owned-item" className="flex items-center gap-3 rounded-2xl border border-white/5 bg-black/20 p-3">
                        <Swords size={18} aria-hidden className="text-white/50" />
                        <div className="min-w-0 flex-1">
                          <p className="truncate text-sm font-semibold text-white">{item.name}</p>
                          <p
                            className={cn(
                              "text-[10px] font-bold uppercase tracking-widest",
                              rarity.tone === "legendary" && "animate-pulse text-amber-300 drop-shadow-[0_0_6px_#f59e0b]",
                              rarity.tone === "epic" && "text-purple-300",
                              rarity.tone === "common" && "text-white/40",
                            )}
                          >
                            {rarity.label}
                          </p>
                        </div>
                        <button
                          type="button"
                          aria-label={`Quitar ${item.name}`}
                          onClick={() => void write(item, () => releasedMetadata(item, Number(characterId)), "Objeto removido")}
                          className="rounded-lg p-1.5 text-white/30 hover:bg-red-500/15 hover:text-red-300"
                        >
                          <Trash2 size={14} aria-hidden />
                        </button>
                      </div>
                    );
                  })}
                </div>
              )}
            </Section>
            <Section title="Archivo de Armas & Reliquias">
              <div className="relative mb-3">
                <Search size={14} aria-hidden className="absolute left-3 top-1/2 -translate-y-1/2 text-white/30" />
                <input aria-label="Buscar equipo global" placeholder="Buscar equipo global..." value={search} onChange={(event) => setSearch(event.target.value)} className={cn(COMPACT_FIELD_CLASS, "pl-9")} />
              </div>
              <div className="grid max-h-80 gap-2 overflow-y-auto md:grid-cols-2">
                {armoury(items, characterId, search).map((item) => (
                  <button
                    key={item.id}
                    type="button"
                    data-testid="armoury-item"
                    onClick={() => void write(item, () => assignedMetadata(item, Number(characterId)), "Objeto asignado con éxito")}
                    className="rounded-xl border border-white/5 bg-white/[0.03] px-3 py-2 text-left transition hover:border-brand/40"
                  >
                    <p className="truncate text-sm font-semibold text-white">{item.name}</p>
                    <p className="text-xs text-white/40">{item.type ?? ""}</p>
                  </button>
                ))}
              </div>
            </Section>
          </>
        )}
      </div>

      <DialogShell open={assigningSlot !== undefined} onClose={() => setAssigning(null)} label="Asignar Equipo">
        <DialogHeader Icon={Swords} title="Asignar Equipo" description={`Selecciona un objeto del inventario de ${name}`} onClose={() => setAssigning(null)} />
        <div className="space-y-2 px-6 pb-6">
          {owned.length === 0 ? (
            <p className="text-sm text-white/40">No hay objetos en el inventario para asignar.</p>
          ) : (
            owned.map((item) => (
              <button
                key={item.id}
                type="button"
                onClick={() => {
                  if (assigningSlot !== undefined) edit(editListEntry("loadout", assigningSlot.id, { itemId: item.id }));
                  setAssigning(null);
                }}
                className="w-full rounded-xl border border-white/5 bg-white/[0.03] px-4 py-3 text-left hover:border-brand/40"
              >
                <p className="text-sm font-semibold text-white">{item.name}</p>
                <p className="text-xs text-white/40">{item.type ?? ""}</p>
                <p className="mt-1 text-xs text-white/50">{item.description || "Sin descripción"}</p>
              </button>
            ))
          )}
        </div>
      </DialogShell>

      <DialogShell open={configured !== undefined} onClose={() => setConfiguring(null)} label="Configurar Slot">
        {configured !== undefined && (
          <>
            <DialogHeader Icon={Settings} title="Configurar Slot" onClose={() => setConfiguring(null)} />
            <div className="space-y-5 px-6 pb-6">
              <TextField label="Etiqueta del Slot" value={configured.label} onChange={(label) => edit(editListEntry("loadout", configured.id, { label }))} />
              <div>
                <span className="mb-2 block text-xs font-semibold uppercase tracking-wider text-white/50">Icono del Slot</span>
                <div className="grid grid-cols-6 gap-2">
                  {SLOT_ICONS.map((icon) => {
                    const Icon = SLOT_SYMBOLS[icon];
                    const selected = slotIcon(configured.icon) === icon;
                    return (
                      <button
                        key={icon}
                        type="button"
                        aria-label={icon}
                        aria-pressed={selected}
                        onClick={() => edit(editListEntry("loadout", configured.id, { icon }))}
                        className={cn("flex h-10 items-center justify-center rounded-xl border", selected ? "border-brand bg-brand/20 text-white" : "border-white/10 text-white/50 hover:text-white")}
                      >
                        <Icon size={16} aria-hidden />
                      </button>
                    );
                  })}
                </div>
              </div>
              <div className="flex justify-between gap-3">
                <button
                  type="button"
                  onClick={() => {
                    edit(removeListEntry("loadout", configured.id));
                    setConfiguring(null);
                  }}
                  className="rounded-xl px-4 py-2.5 text-sm font-semibold text-red-300 hover:bg-red-500/15"
                >
                  Eliminar Slot
                </button>
                <button type="button" onClick={() => setConfiguring(null)} className="rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white">
                  Finalizar
                </button>
              </div>
            </div>
          </>
        )}
      </DialogShell>
    </div>
  );
}
