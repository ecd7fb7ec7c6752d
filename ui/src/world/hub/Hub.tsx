import { ArrowLeft, ArrowRight, Check, Link2 } from "lucide-react";
import { motion } from "motion/react";
import type { CSSProperties } from "react";
import { cn } from "@/frame/cn";
import type { Novel } from "@/data/records";
import type { HubCategory } from "../kinds";

export interface HubProps {
  novels: readonly Novel[];
  activeNovelIds: readonly number[];
  categories: readonly HubCategory[];
  onToggleBook: (id: number) => void;
  onOpenCategory: (category: HubCategory) => void;
  onBack: () => void;
}

/** "Enciclopedia del Mundo": the books the encyclopedia serves, and the nine categories. */
export function Hub({ novels, activeNovelIds, categories, onToggleBook, onOpenCategory, onBack }: HubProps) {
  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <header className="flex flex-wrap items-start justify-between gap-4">
        <div>
          <h1 className="text-4xl font-bold text-white">Enciclopedia del Mundo</h1>
          <p className="mt-2 max-w-3xl text-white/50">
            Construye los cimientos de tu universo. Desde la geografía hasta la mitología, organiza cada aspecto que da vida a tu historia.
          </p>
        </div>
        <button type="button" onClick={onBack} className="flex items-center gap-2 rounded-xl border border-white/10 px-4 py-2.5 text-xs font-bold tracking-[0.2em] text-white/60 hover:bg-white/5 hover:text-white">
          <ArrowLeft size={14} aria-hidden />
          VOLVER
        </button>
      </header>

      <section aria-label="Conectividad de Proyectos" className="glass-panel rounded-3xl p-6">
        <div className="mb-5 flex flex-wrap items-center justify-between gap-3">
          <div>
            <h2 className="flex items-center gap-2 font-sans text-sm font-bold uppercase tracking-[0.2em] text-white/70">
              <Link2 size={16} className="text-brand" aria-hidden />
              Conectividad de Proyectos
            </h2>
            <p className="mt-1 text-sm text-white/50">Selecciona los libros que sincronizarán esta enciclopedia</p>
          </div>
          <span className="rounded-full bg-brand/15 px-3 py-1 text-[10px] font-bold uppercase tracking-wider text-brand">Sincronización Inteligente de Saga</span>
        </div>
        <ul className="grid gap-3 sm:grid-cols-2 lg:grid-cols-3">
          {novels.map((novel) => {
            const linked = activeNovelIds.includes(Number(novel.id));
            return (
              <li key={novel.id}>
                <label className={cn("flex cursor-pointer items-center gap-3 rounded-2xl border px-4 py-3 transition", linked ? "border-brand/50 bg-brand/10" : "border-white/10 bg-white/[0.03] hover:border-white/20")}>
                  <input type="checkbox" className="sr-only" checked={linked} onChange={() => onToggleBook(Number(novel.id))} aria-label={novel.title} />
                  <span aria-hidden className={cn("flex h-5 w-5 shrink-0 items-center justify-center rounded-md border", linked ? "border-brand bg-brand text-white" : "border-white/20")}>
                    {linked && <Check size={12} />}
                  </span>
                  <span className="min-w-0">
                    <span className="block truncate text-sm font-semibold text-white">{novel.title}</span>
                    <span className={cn("text-[10px] font-bold uppercase tracking-wider", linked ? "text-brand" : "text-white/30")}>{linked ? "Enlazado" : "Desconectado"}</span>
                  </span>
                </label>
              </li>
            );
          })}
        </ul>
      </section>

      <div className="grid gap-6 sm:grid-cols-2 xl:grid-cols-3">
        {categories.map((category) => {
          const Icon = category.icon;
          return (
            <motion.button
              key={category.id}
              type="button"
              data-testid={`category-${category.id}`}
              onClick={() => onOpenCategory(category)}
              initial={{ opacity: 0, y: 12 }}
              animate={{ opacity: 1, y: 0 }}
              transition={{ delay: category.delay }}
              whileHover={{ y: -4 }}
              style={{ "--accent": category.accent } as CSSProperties}
              className="glass-panel group flex flex-col items-start gap-4 rounded-3xl p-6 text-left transition hover:border-[var(--accent)]"
            >
              <span className="flex h-12 w-12 items-center justify-center rounded-2xl bg-[color-mix(in_srgb,var(--accent)_18%,transparent)] text-[var(--accent)]">
                <Icon size={24} aria-hidden />
              </span>
              <span>
                <span className="block text-xl font-bold text-white">{category.label}</span>
                <span className="mt-1 block text-sm text-white/50">{category.description}</span>
              </span>
              <span className="mt-auto flex items-center gap-1 text-xs font-bold uppercase tracking-wider text-[var(--accent)]">
                Explorar
                <ArrowRight size={14} aria-hidden />
              </span>
            </motion.button>
          );
        })}
      </div>
    </div>
  );
}
