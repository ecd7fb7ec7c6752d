// The novel's cast at a glance: the list, and one character's role and biography.
import { Users } from "lucide-react";
import { useState } from "react";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import type { Character } from "@/data/records";
import { sameId } from "@/data/ids";
import { SurfacePanelFrame } from "./SurfacePanelFrame";

export function QuickReferencePanel({ cast, onClose }: { cast: readonly Character[]; onClose: () => void }) {
  const [chosenId, setChosenId] = useState<number | null>(null);
  const chosen = chosenId === null ? undefined : cast.find((character) => sameId(character.id, chosenId));

  return (
    <SurfacePanelFrame label="Referencia Rápida" heading={<><Users size={15} /> Elenco</>} onClose={onClose}>
      {chosen !== undefined ? (
        <div>
          <button type="button" onClick={() => setChosenId(null)} className="mb-4 text-xs font-bold tracking-wider text-brand hover:underline">
            ← VOLVER
          </button>
          <CharacterPortrait src={chosen.image} name={chosen.name} className="mb-3 h-40 w-full rounded-xl bg-white/5" />
          <h4 className="font-display text-xl font-bold text-white">{chosen.name}</h4>
          {chosen.role ? <p className="mb-3 text-xs font-semibold uppercase tracking-wider text-brand">{chosen.role}</p> : null}
          <p className="whitespace-pre-wrap text-sm leading-relaxed text-white/70">{chosen.biography || "Sin biografía."}</p>
        </div>
      ) : cast.length === 0 ? (
        <p className="text-sm text-white/40">Sin personajes.</p>
      ) : (
        <ul className="flex flex-col gap-2">
          {cast.map((character) => (
            <li key={character.id}>
              <button
                type="button"
                onClick={() => setChosenId(character.id)}
                className="flex w-full items-center gap-3 rounded-xl p-2 text-left hover:bg-white/5"
              >
                <CharacterPortrait src={character.image} name={character.name} className="h-10 w-10 shrink-0 rounded-full bg-white/5" />
                <span className="truncate text-sm font-medium text-white/85">{character.name}</span>
              </button>
            </li>
          ))}
        </ul>
      )}
    </SurfacePanelFrame>
  );
}
