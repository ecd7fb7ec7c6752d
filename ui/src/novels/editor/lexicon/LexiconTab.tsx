// The "Lexicón" tab: the novel's own dictionary of names and terms.
import { Languages, Plus, Trash2 } from "lucide-react";
import { useState } from "react";
import type { Lexicon } from "./useLexicon";

export function LexiconTab({ lexicon }: { lexicon: Lexicon }) {
  const [draft, setDraft] = useState("");

  const submit = () => {
    const word = draft.trim();
    if (word === "") return;
    setDraft("");
    void lexicon.add(word);
  };

  return (
    <div className="flex flex-col gap-4">
      <div className="rounded-xl border border-emerald-500/20 bg-emerald-500/5 p-4">
        <h4 className="mb-1 flex items-center gap-2 text-sm font-bold text-emerald-400">
          <Languages size={15} /> Diccionario de la Obra
        </h4>
        <p className="text-xs text-white/50">Guarda palabras especiales, nombres o términos únicos de tu mundo.</p>
      </div>
      <div className="flex gap-2">
        <input
          value={draft}
          onChange={(event) => setDraft(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              submit();
            }
          }}
          placeholder="Nueva palabra..."
          aria-label="Nueva palabra"
          className="min-w-0 flex-1 rounded-xl border border-white/10 bg-black/20 px-3 py-2 text-sm text-white outline-none placeholder:text-white/30 focus:border-emerald-500/60"
        />
        <button type="button" title="Agregar" aria-label="Agregar" onClick={submit} className="rounded-xl bg-emerald-500/20 px-3 text-emerald-400 hover:bg-emerald-500/30">
          <Plus size={16} />
        </button>
      </div>
      {lexicon.entries.length === 0 ? (
        <div className="rounded-xl border border-dashed border-white/15 p-6 text-center text-sm text-white/40">Tu diccionario está vacío.</div>
      ) : (
        <ul className="flex flex-col gap-2" aria-label="Palabras del lexicón">
          {lexicon.entries.map((entry) => (
            <li key={entry.id} className="group flex items-center justify-between rounded-xl bg-white/5 px-3 py-2">
              <div className="min-w-0">
                <p className="truncate text-sm font-medium text-white/90">{entry.word}</p>
                <p className="text-[10px] uppercase tracking-wider text-white/40 [font-variant:small-caps]">{entry.type}</p>
              </div>
              <button
                type="button"
                title="Eliminar"
                aria-label={`Eliminar ${entry.word}`}
                onClick={() => void lexicon.remove(entry.id)}
                className="rounded p-1 text-white/50 opacity-0 transition hover:text-red-400 group-hover:opacity-100 focus:opacity-100"
              >
                <Trash2 size={14} />
              </button>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
