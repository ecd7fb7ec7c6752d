import { BookOpen, Globe, Plus, Search } from "lucide-react";
import { motion } from "motion/react";
import { useMemo, useState } from "react";
import { LocalImage } from "@/data/pictures/LocalImage";
import { navigate } from "@/frame/router/router";
import { filterWorlds, novelCountLabel, type World } from "./worldRules";

/** "Enciclopedias de Mundos": one card per world, then the card that creates a novel. */
export function WorldList({ worlds, onOpen }: { worlds: readonly World[]; onOpen: (world: World) => void }) {
  const [search, setSearch] = useState("");
  const shown = useMemo(() => filterWorlds(worlds, search), [worlds, search]);
  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <header>
        <h1 className="text-4xl font-bold text-white">Enciclopedias de Mundos</h1>
        <p className="mt-2 max-w-3xl text-white/50">
          Gestiona el lore de tus sagas y universos. Los elementos creados en un mundo pueden compartirse automáticamente entre todos sus libros.
        </p>
      </header>
      <label className="glass-panel flex max-w-xl items-center gap-3 rounded-2xl px-4">
        <Search size={16} className="text-white/40" aria-hidden />
        <input
          type="search"
          aria-label="Buscar mundo o saga..."
          placeholder="Buscar mundo o saga..."
          value={search}
          onChange={(event) => setSearch(event.target.value)}
          className="w-full bg-transparent py-3 text-sm text-white outline-none placeholder:text-white/30"
        />
      </label>
      <div className="grid gap-6 sm:grid-cols-2 xl:grid-cols-3">
        {shown.map((world, index) => (
          <motion.button
            key={world.id}
            type="button"
            data-testid="world-card"
            onClick={() => onOpen(world)}
            initial={{ opacity: 0, y: 12 }}
            animate={{ opacity: 1, y: 0 }}
            transition={{ delay: index * 0.1 }}
            className="glass-panel group overflow-hidden rounded-3xl text-left transition hover:-translate-y-1 hover:border-brand/40"
          >
            <div className="relative h-40 overflow-hidden bg-gradient-to-br from-brand/25 to-black/50">
              {world.image !== null ? (
                <LocalImage src={world.image} alt="" className="h-full w-full object-cover opacity-80 transition group-hover:scale-105" />
              ) : (
                <span className="flex h-full items-center justify-center text-brand/60">
                  <Globe size={48} aria-hidden />
                </span>
              )}
              <span className="absolute left-4 top-4 flex items-center gap-1.5 rounded-full bg-black/60 px-3 py-1 text-[10px] font-bold uppercase tracking-wider text-white/80">
                <BookOpen size={12} aria-hidden />
                {novelCountLabel(world.novels.length)}
              </span>
            </div>
            <div className="p-6">
              <p className="text-[10px] font-bold uppercase tracking-[0.2em] text-brand">{world.isSaga ? "Saga" : "Mundo Independiente"}</p>
              <h2 className="mt-1 truncate text-2xl font-bold text-white">{world.name}</h2>
              <p className="mt-4 text-xs font-bold uppercase tracking-wider text-white/40 group-hover:text-white">Gestionar Mundo</p>
            </div>
          </motion.button>
        ))}
        <button
          type="button"
          onClick={() => navigate("/novelas")}
          className="flex min-h-[16rem] flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-white/10 text-white/40 transition hover:border-brand/50 hover:text-white"
        >
          <Plus size={32} aria-hidden />
          <span className="font-bold">Crear Nueva Novela</span>
        </button>
      </div>
    </div>
  );
}
