// "Arsenal / Recursos": objects join or leave the arsenal at once, written into each object's metadata.
import { Minus, Plus, Zap } from "lucide-react";
import { useState } from "react";
import type { Faction } from "@/data/stores/factions";
import { setItemFactionLink, type Item } from "@/data/stores/items";
import { usesFallbackStore } from "@/data/stores/seam";
import { Section } from "@/frame/forms/Section";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { useModals } from "@/frame/modals/ModalProvider";
import type { SheetPartProps } from "../../shared";
import type { FactionMetadata } from "./factionMetadata";
import { arsenalOf } from "./factionRules";

export const ARSENAL_AFTER_SAVE = "El arsenal estará disponible cuando guardes la organización por primera vez.";

export function FactionArsenal({ row, category }: SheetPartProps<Faction, FactionMetadata>) {
  const { showToast } = useModals();
  const [search, setSearch] = useState("");
  const [busy, setBusy] = useState(false);

  if (row.id === undefined) {
    return (
      <Section title="Arsenal de la Facción">
        <p className="py-6 text-center text-sm text-white/50">{ARSENAL_AFTER_SAVE}</p>
      </Section>
    );
  }
  const factionId = row.id;
  const { assigned, offered } = arsenalOf(category.lists.items, factionId, search);

  const change = async (item: Item, linked: boolean) => {
    setBusy(true);
    try {
      await setItemFactionLink(item, factionId, linked);
      const mock = (await usesFallbackStore()) ? " (Mock)" : "";
      showToast(`${item.name} ${linked ? "vinculado a la facción" : "removido del arsenal"}${mock}`, "success");
      await category.reloadLists();
    } catch (error) {
      console.error(linked ? "Error linking item to faction" : "Error removing item from faction", error);
      if (linked) showToast("Error al vincular objeto", "error");
    } finally {
      setBusy(false);
    }
  };

  return (
    <Section title="Arsenal de la Facción">
      <div className="grid gap-6 lg:grid-cols-2">
        <div>
          <p className="mb-3 flex items-center justify-between text-xs font-semibold uppercase tracking-wider text-white/50">
            Recursos Asignados
            <span className="rounded-full bg-brand/15 px-2 py-0.5 text-brand">{assigned.length} Objetos</span>
          </p>
          {assigned.length === 0 ? (
            <p className="text-xs italic text-white/30">No hay recursos asignados.</p>
          ) : (
            <ul className="space-y-2" aria-label="Recursos Asignados">
              {assigned.map((item) => (
                <li key={item.id} className="flex items-center justify-between gap-3 rounded-xl bg-white/[0.04] px-3 py-2">
                  <span className="min-w-0">
                    <span className="block truncate text-sm text-white/85">{item.name}</span>
                    <span className="block text-[10px] uppercase tracking-wider text-white/40">{item.type}</span>
                  </span>
                  <button type="button" disabled={busy} aria-label={`Quitar ${item.name} del arsenal`} onClick={() => void change(item, false)} className="rounded-lg p-1.5 text-white/40 hover:bg-red-500/20 hover:text-red-400">
                    <Minus size={14} aria-hidden />
                  </button>
                </li>
              ))}
            </ul>
          )}
        </div>
        <div>
          <p className="mb-3 text-xs font-semibold uppercase tracking-wider text-white/50">Vincular Nuevos Recursos</p>
          <input aria-label="Buscar en el arsenal global..." placeholder="Buscar en el arsenal global..." value={search} onChange={(event) => setSearch(event.target.value)} className={`${COMPACT_FIELD_CLASS} mb-3`} />
          <ul className="max-h-72 space-y-2 overflow-y-auto" aria-label="Vincular Nuevos Recursos">
            {offered.map((item) => (
              <li key={item.id}>
                <button type="button" disabled={busy} onClick={() => void change(item, true)} className="flex w-full items-center gap-3 rounded-xl bg-white/[0.04] px-3 py-2 text-left hover:bg-brand/15">
                  <Plus size={14} className="text-brand" aria-hidden />
                  <span className="min-w-0 flex-1">
                    <span className="block truncate text-sm text-white/85">{item.name}</span>
                    <span className="block text-[10px] uppercase tracking-wider text-white/40">{item.type}</span>
                  </span>
                  <Zap size={14} className="text-white/30" aria-hidden />
                </button>
              </li>
            ))}
          </ul>
        </div>
      </div>
    </Section>
  );
}
