// The dashboard's display parts: totals, the 30-day chart, the novel card, the character row and the
// suggestion banner.
import { Archive, ArchiveRestore, ArrowRight, BookOpen, Plus, Sparkles, Trash2, type LucideIcon } from "lucide-react";
import { lazy, Suspense, type MouseEvent, type ReactNode } from "react";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import { isArchived, type Novel } from "@/data/records";
import { cn } from "@/frame/cn";
import { ActionMenu } from "../shared/ActionMenu";
import { CoverImage } from "../shared/CoverImage";
import { MenuEntry } from "../shared/MenuEntry";
import type { ChartDay, Suggestion } from "./dashboardRules";
import { firstCategory } from "./dashboardRules";

export function TotalCard({ icon: Icon, title, value, caption, tone }: { icon: LucideIcon; title: string; value: string; caption: string; tone: string }) {
  return (
    <div className="glass-panel rounded-3xl p-5" data-testid="total-card" aria-label={title}>
      <div className="flex items-center justify-between">
        <span className={cn("flex h-11 w-11 items-center justify-center rounded-2xl", tone)}>
          <Icon size={20} aria-hidden />
        </span>
        <span className="text-[11px] font-bold text-white/40">{caption}</span>
      </div>
      <p className="mt-4 text-xs font-semibold uppercase tracking-wider text-white/50">{title}</p>
      <p className="mt-1 text-3xl font-bold text-white" data-testid="total-value">
        {value}
      </p>
    </div>
  );
}

/** Words per day over the last 30 days, with the goal as a line. */
// The chart library is large and the chart fills in after the data anyway: it loads apart from the page.
const DaysChart = lazy(() => import("./DaysChart").then((module) => ({ default: module.DaysChart })));

export function WritingChart({ days }: { days: readonly ChartDay[] }) {
  return (
    <div className="glass-panel rounded-3xl p-5" data-testid="writing-chart" data-days={days.length}>
      <div className="mb-3 flex items-baseline justify-between">
        <h2 className="font-sans text-sm font-bold uppercase tracking-wider text-white/70">Últimos 30 días</h2>
        <span className="flex items-center gap-3 text-[11px] text-white/40">
          <span className="flex items-center gap-1">
            <span className="h-2 w-2 rounded-sm bg-brand" /> Palabras
          </span>
          <span className="flex items-center gap-1">
            <span className="h-0.5 w-3 bg-amber-400" /> Meta
          </span>
        </span>
      </div>
      <div className="h-40">
        <Suspense fallback={null}>
          <DaysChart days={days} />
        </Suspense>
      </div>
    </div>
  );
}

interface DashboardNovelCardProps {
  novel: Novel;
  menuOpen: boolean;
  onToggleMenu: () => void;
  onCloseMenu: () => void;
  onOpen: () => void;
  onNewChapter: () => void;
  onArchive: () => void;
  onDelete: () => void;
}

export function DashboardNovelCard({ novel, menuOpen, onToggleMenu, onCloseMenu, onOpen, onNewChapter, onArchive, onDelete }: DashboardNovelCardProps) {
  const archived = isArchived(novel);
  const category = firstCategory(novel.categories);
  const stop = (action: () => void) => (event: MouseEvent) => {
    event.stopPropagation();
    action();
  };
  return (
    <article
      role="link"
      tabIndex={0}
      aria-label={novel.title}
      data-testid="dashboard-novel"
      onClick={onOpen}
      onKeyDown={(event) => event.key === "Enter" && event.target === event.currentTarget && onOpen()}
      className={cn("group relative aspect-[3/4] cursor-pointer overflow-hidden rounded-3xl border border-white/10", menuOpen && "z-20 overflow-visible")}
    >
      <CoverImage value={novel.image} alt="" className="absolute inset-0 h-full w-full rounded-3xl object-cover transition duration-500 group-hover:scale-105" />
      <div className="absolute inset-0 rounded-3xl bg-gradient-to-t from-black/90 via-black/20 to-transparent" />
      <div className="absolute left-3 top-3 flex gap-1.5">
        {category !== null && <span className="rounded-full bg-black/60 px-2.5 py-1 text-[11px] font-bold text-white backdrop-blur">{category}</span>}
        {!archived && <span className="rounded-full bg-emerald-500/80 px-2.5 py-1 text-[11px] font-bold text-white">En curso</span>}
      </div>
      <div className="absolute right-3 top-3">
        <ActionMenu label={`Acciones de ${novel.title}`} open={menuOpen} onToggle={onToggleMenu} onDismiss={onCloseMenu} revealOnHover buttonTone="bg-black/60 text-white hover:bg-black/80">
          <MenuEntry icon={archived ? ArchiveRestore : Archive} label={archived ? "Desarchivar" : "Archivar"} onClick={onArchive} />
          <MenuEntry icon={Trash2} label="Eliminar" onClick={onDelete} danger />
        </ActionMenu>
      </div>
      <div className="absolute inset-x-0 bottom-0 flex items-end justify-between gap-3 p-4">
        <div className="min-w-0">
          <h3 className="line-clamp-2 text-xl font-bold text-white">{novel.title}</h3>
          <p className="mt-1 text-xs font-semibold text-white/60">{archived ? "Archivado" : "Activo"}</p>
        </div>
        <button
          type="button"
          aria-label={`Nuevo capítulo en ${novel.title}`}
          onClick={stop(onNewChapter)}
          className="flex h-10 w-10 shrink-0 items-center justify-center rounded-full bg-brand text-white opacity-0 shadow-lg transition group-hover:opacity-100 focus-visible:opacity-100"
        >
          <Plus size={18} aria-hidden />
        </button>
      </div>
    </article>
  );
}

export function RecentCharacter({ name, image, novelTitle, onOpen }: { name: string; image: string | null | undefined; novelTitle: string | null; onOpen: () => void }) {
  return (
    <button
      type="button"
      onClick={onOpen}
      data-testid="recent-character"
      className="glass-panel group flex w-full items-center gap-4 rounded-2xl p-3 text-left transition hover:border-brand/40"
    >
      <CharacterPortrait src={image} name={name} className="h-12 w-12 shrink-0 rounded-xl bg-black/30" />
      <div className="min-w-0 flex-1">
        <p className="truncate font-bold text-white">{name}</p>
        <p className="flex items-center gap-1.5 truncate text-xs text-white/50">
          <BookOpen size={12} aria-hidden />
          {novelTitle ?? "Sin historia"}
        </p>
      </div>
      <ArrowRight size={16} aria-hidden className="text-white/30 transition group-hover:translate-x-1 group-hover:text-white" />
    </button>
  );
}

export function SuggestionBanner({ suggestion, icon: Icon, onDetails }: { suggestion: Suggestion; icon: LucideIcon; onDetails: () => void }) {
  return (
    <section aria-label={suggestion.title} className="rounded-3xl border border-brand/30 bg-gradient-to-r from-brand/20 to-transparent p-5">
      <div className="flex flex-wrap items-center gap-4">
        <span className="flex h-12 w-12 items-center justify-center rounded-2xl bg-brand/20 text-brand">
          <Icon size={22} aria-hidden />
        </span>
        <div className="min-w-0 flex-1">
          <p className="flex items-center gap-1.5 text-xs font-bold uppercase tracking-wider text-brand">
            <Sparkles size={13} aria-hidden />
            {suggestion.title}
          </p>
          <p className="mt-1 text-white/85">"{suggestion.text}"</p>
        </div>
        <button type="button" onClick={onDetails} className="rounded-xl border border-white/10 px-4 py-2 text-sm font-semibold text-white/80 hover:bg-white/10 hover:text-white">
          Ver detalles
        </button>
      </div>
    </section>
  );
}

export function DashedTile({ label, onClick, className, children }: { label: string; onClick: () => void; className?: string; children?: ReactNode }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className={cn("flex flex-col items-center justify-center gap-3 rounded-3xl border-2 border-dashed border-white/10 p-6 text-white/40 transition hover:border-brand/50 hover:bg-brand/5 hover:text-white/80", className)}
    >
      {children ?? <Plus size={26} aria-hidden />}
      <span className="font-bold">{label}</span>
    </button>
  );
}
