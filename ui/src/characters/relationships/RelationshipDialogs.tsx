// The map's dialogs: one relationship (new by dragging, or edited from its label) and several at once.
import { Network, Search, UserPlus, X } from "lucide-react";
import { useState } from "react";
import { RELATIONSHIP_TYPES } from "@/data/characterMetadata";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import { DialogFooter, DialogHeader, DialogShell } from "@/frame/dialogs/DialogShell";
import { cn } from "@/frame/cn";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { SelectField } from "@/frame/forms/SelectField";
import { TextField } from "@/frame/forms/TextField";
import { DEFAULT_TYPE, type MapCharacter } from "./relationshipRules";

const TYPE_OPTIONS = RELATIONSHIP_TYPES.map((type) => ({ value: type, label: type }));

export interface RelationshipDraft {
  type: string;
  description: string;
}

interface RelationshipDialogProps {
  /** Open with these values; closed when null. */
  initial: RelationshipDraft | null;
  onCancel: () => void;
  onSave: (draft: RelationshipDraft) => void;
}

/** "Nueva Relación": the type and an optional description. */
export function RelationshipDialog({ initial, onCancel, onSave }: RelationshipDialogProps) {
  return (
    <DialogShell open={initial !== null} onClose={onCancel} label="Nueva Relación">
      {initial !== null && <RelationshipForm initial={initial} onCancel={onCancel} onSave={onSave} />}
    </DialogShell>
  );
}

function RelationshipForm({ initial, onCancel, onSave }: RelationshipDialogProps & { initial: RelationshipDraft }) {
  const [draft, setDraft] = useState(initial);
  return (
    <>
      <DialogHeader Icon={Network} title="Nueva Relación" onClose={onCancel} />
      <div className="space-y-4 px-6 pb-6">
        <SelectField label="Tipo de Relación" value={draft.type} options={TYPE_OPTIONS} onChange={(type) => setDraft({ ...draft, type })} />
        <TextField label="Descripción (Opcional)" placeholder="Ej: Hermanos separados..." value={draft.description} onChange={(description) => setDraft({ ...draft, description })} />
      </div>
      <DialogFooter onCancel={onCancel} onConfirm={() => onSave(draft)} confirmText="Guardar" />
    </>
  );
}

export const NEW_RELATIONSHIP: RelationshipDraft = { type: DEFAULT_TYPE, description: "" };

interface PickDialogProps {
  open: boolean;
  currentName: string;
  /** The loaded characters other than the open one. */
  candidates: readonly MapCharacter[];
  onCancel: () => void;
  onConfirm: (ids: number[], draft: RelationshipDraft) => void;
}

/** "Establecer Vínculos": pick several characters and give them all one type and description. */
export function PickDialog({ open, currentName, candidates, onCancel, onConfirm }: PickDialogProps) {
  return (
    <DialogShell open={open} onClose={onCancel} label="Establecer Vínculos" width="max-w-lg">
      {open && <PickForm currentName={currentName} candidates={candidates} onCancel={onCancel} onConfirm={onConfirm} open />}
    </DialogShell>
  );
}

function PickForm({ currentName, candidates, onCancel, onConfirm }: PickDialogProps) {
  const [search, setSearch] = useState("");
  const [picked, setPicked] = useState<number[]>([]);
  const [draft, setDraft] = useState(NEW_RELATIONSHIP);
  const wanted = search.toLowerCase();
  const found = search === "" ? [] : candidates.filter((c) => c.name.toLowerCase().includes(wanted));
  const toggle = (id: number) => {
    setPicked((list) => (list.includes(id) ? list.filter((entry) => entry !== id) : [...list, id]));
    setSearch("");
  };
  return (
    <>
      <DialogHeader Icon={UserPlus} title="Establecer Vínculos" description={`Selecciona los personajes que forman parte de la red de ${currentName}`} onClose={onCancel} />
      <div className="space-y-4 px-6 pb-6">
        <div className="relative">
          <Search size={14} aria-hidden className="absolute left-3 top-1/2 -translate-y-1/2 text-white/30" />
          <input aria-label="Buscar personaje" placeholder="Buscar personaje por nombre..." value={search} onChange={(event) => setSearch(event.target.value)} className={cn(COMPACT_FIELD_CLASS, "pl-9")} />
        </div>
        <ul className="max-h-48 overflow-y-auto rounded-xl border border-white/5">
          {search === "" ? (
            <li className="px-4 py-3 text-sm text-white/40">Escribe para buscar resultados</li>
          ) : (
            found.map((character) => (
              <li key={character.id}>
                <button type="button" onClick={() => toggle(character.id)} className="flex w-full items-center gap-3 px-4 py-2 text-left hover:bg-brand/15">
                  <CharacterPortrait src={character.image} name={character.name} className="h-8 w-8 rounded-full bg-slate-800" />
                  <span className="flex-1 text-sm text-white">{character.name}</span>
                  <span className="text-[10px] font-bold tracking-widest text-white/30">PERSONAJE</span>
                </button>
              </li>
            ))
          )}
        </ul>
        {picked.length > 0 && (
          <div className="flex flex-wrap gap-2">
            {picked.map((id) => {
              const character = candidates.find((c) => c.id === id);
              return (
                <span key={id} className="flex items-center gap-1 rounded-lg bg-brand/15 py-1 pl-3 pr-1 text-xs font-semibold text-white">
                  {character?.name ?? id}
                  <button type="button" aria-label={`Quitar ${character?.name ?? id}`} onClick={() => toggle(id)} className="rounded p-0.5 text-white/50 hover:text-white">
                    <X size={12} aria-hidden />
                  </button>
                </span>
              );
            })}
          </div>
        )}
        <div className="grid grid-cols-2 gap-4">
          <SelectField label="Relación" value={draft.type} options={TYPE_OPTIONS} onChange={(type) => setDraft({ ...draft, type })} />
          <TextField label="Descripción" placeholder="..." value={draft.description} onChange={(description) => setDraft({ ...draft, description })} />
        </div>
      </div>
      <div className="flex justify-end gap-3 border-t border-white/5 bg-black/20 px-6 py-4">
        <button type="button" onClick={onCancel} className="rounded-xl px-5 py-2.5 text-sm font-semibold text-white/60 hover:bg-white/5 hover:text-white">
          Cancelar
        </button>
        <button
          type="button"
          disabled={picked.length === 0}
          onClick={() => onConfirm(picked, draft)}
          className="rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white shadow-lg disabled:opacity-40"
        >
          {picked.length > 0 ? `Confirmar (${picked.length})` : "Confirmar"}
        </button>
      </div>
    </>
  );
}
