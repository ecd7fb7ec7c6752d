// The dashboard, the start page: greeting, streak, today's progress, totals, the last 30 days, recent
// novels and characters, and one writing suggestion.
import { BookOpen, FileText, Globe, History, MapPin, PenLine, Plus, Users, Wand2, Zap, type LucideIcon } from "lucide-react";
import { useState } from "react";
import { CharacterSheet, useSheetOpening } from "@/characters";
import { today } from "@/data/clock";
import { cn } from "@/frame/cn";
import { DialogShell } from "@/frame/dialogs/DialogShell";
import { useModals } from "@/frame/modals/ModalProvider";
import { AppLink } from "@/frame/router/AppLink";
import { navigate } from "@/frame/router/router";
import { Loading } from "@/frame/states/Loading";
import { groupedNumber } from "../shared/storedTime";
import { DashboardNovelCard, DashedTile, RecentCharacter, SuggestionBanner, TotalCard, WritingChart } from "./DashboardParts";
import { progressPercent, wordsTodayCaption, type SuggestionKind } from "./dashboardRules";
import { useDashboard, type DashboardData } from "./useDashboard";

const SUGGESTION_ICONS: Record<SuggestionKind, LucideIcon> = { scene: Wand2, lore: Globe, character: Users };

export function DashboardPage() {
  const dashboard = useDashboard();
  if (dashboard.data.state !== "ready") return <Loading label="Iniciando Inkwarden..." />;
  return <Dashboard data={dashboard.data.value} dashboard={dashboard} />;
}

function Dashboard({ data, dashboard }: { data: DashboardData; dashboard: ReturnType<typeof useDashboard> }) {
  const { openCreateNovelModal } = useModals();
  const [openMenu, setOpenMenu] = useState<number | null>(null);
  const [detailsOpen, setDetailsOpen] = useState(false);
  const sheet = useSheetOpening();
  const createNovel = () => openCreateNovelModal(() => void dashboard.reload());
  const name = data.profile?.name || "Escritor";
  const glowing = data.profile?.last_write_date === today();
  const suggestion = data.suggestion;
  const SuggestionIcon = suggestion === null ? Wand2 : SUGGESTION_ICONS[suggestion.kind];

  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <header className="flex flex-wrap items-start justify-between gap-6">
        <div className="min-w-0 flex-1 space-y-4">
          <div className="flex flex-wrap items-center gap-3">
            <h1 className="text-4xl font-bold text-white">
              Bienvenido, <span className="text-brand">{name}</span>
            </h1>
            {data.streak > 0 && (
              <span
                data-testid="streak-badge"
                data-glowing={glowing}
                className={cn(
                  "flex items-center gap-1.5 rounded-full px-3 py-1 text-sm font-bold",
                  glowing ? "bg-orange-500/20 text-orange-300 shadow-[0_0_16px_rgba(249,115,22,0.45)]" : "bg-white/5 text-white/50",
                )}
              >
                <Zap size={15} aria-hidden fill={glowing ? "currentColor" : "none"} />
                {data.streak} racha
              </span>
            )}
          </div>
          <p className="text-white/50">Tu universo está esperando por ti.</p>
          <div className="group max-w-xl">
            <div className="flex items-center justify-between gap-3 text-sm">
              <span className="font-semibold text-white/70">Progreso Diario</span>
              <span className="flex items-center gap-2 text-white/60" data-testid="today-progress">
                {data.todayWords} / {data.goal} palabras
                <button type="button" aria-label="Cambiar meta diaria" onClick={dashboard.changeGoal} className="rounded-lg p-1 text-white/40 opacity-0 transition hover:text-white group-hover:opacity-100 focus-visible:opacity-100">
                  <PenLine size={14} aria-hidden />
                </button>
              </span>
            </div>
            <div className="mt-2 h-2 overflow-hidden rounded-full bg-white/10">
              <div data-testid="progress-fill" className="h-full rounded-full bg-brand transition-all" style={{ width: `${progressPercent(data.todayWords, data.goal)}%` }} />
            </div>
          </div>
        </div>
        <button type="button" onClick={createNovel} className="flex items-center gap-2 rounded-xl bg-brand px-5 py-3 text-sm font-bold text-white shadow-lg hover:brightness-110">
          <Plus size={18} aria-hidden />
          Nueva Obra
        </button>
      </header>

      <div className="grid gap-4 sm:grid-cols-2 xl:grid-cols-4">
        <TotalCard icon={FileText} title="Palabras Totales" value={groupedNumber(data.totals.words)} caption={wordsTodayCaption(data.todayWords)} tone="bg-brand/15 text-brand" />
        <TotalCard icon={Users} title="Personajes" value={String(data.totals.characters)} caption="Vivos y activos" tone="bg-purple-500/15 text-purple-300" />
        <TotalCard icon={MapPin} title="Ubicaciones" value={String(data.totals.locations)} caption="Explorando tu universo" tone="bg-emerald-500/15 text-emerald-300" />
        <TotalCard icon={BookOpen} title="Capítulos" value={String(data.totals.words > 0 ? data.totals.chapters : 0)} caption="En progreso" tone="bg-amber-500/15 text-amber-300" />
      </div>

      <WritingChart days={data.days} />

      {suggestion !== null && <SuggestionBanner suggestion={suggestion} icon={SuggestionIcon} onDetails={() => setDetailsOpen(true)} />}

      <div className="grid gap-8 xl:grid-cols-[minmax(0,2fr)_minmax(0,1fr)]">
        <section aria-label="Mis Novelas">
          <div className="mb-4 flex items-baseline justify-between">
            <h2 className="text-2xl font-bold text-white">Mis Novelas</h2>
            <AppLink href="/novelas" className="text-sm font-semibold text-brand hover:underline">
              Ver todas →
            </AppLink>
          </div>
          <div className="grid gap-5 sm:grid-cols-2 lg:grid-cols-3">
            {data.recentNovels.map((novel) => (
              <DashboardNovelCard
                key={novel.id}
                novel={novel}
                menuOpen={openMenu === novel.id}
                onToggleMenu={() => setOpenMenu((open) => (open === novel.id ? null : novel.id))}
                onCloseMenu={() => setOpenMenu(null)}
                onOpen={() => navigate(`/novelas/editor?id=${novel.id}`)}
                onNewChapter={() => navigate(`/novelas/editor?id=${novel.id}&newChapter=true`)}
                onArchive={() => {
                  setOpenMenu(null);
                  dashboard.askArchive(novel);
                }}
                onDelete={() => {
                  setOpenMenu(null);
                  dashboard.askDelete(novel);
                }}
              />
            ))}
            <DashedTile label="Nueva Novela" onClick={createNovel} className="aspect-[3/4]" />
          </div>
        </section>

        <section aria-label="Personajes Recientes">
          <div className="mb-4 flex items-center justify-between">
            <h2 className="text-2xl font-bold text-white">Personajes Recientes</h2>
            <div className="flex gap-1">
              {["Ver historial de personajes", "Abrir elenco completo"].map((label) => (
                <button key={label} type="button" aria-label={label} title={label} onClick={() => navigate("/personajes")} className="rounded-lg p-1.5 text-white/40 hover:bg-white/5 hover:text-white">
                  <History size={15} aria-hidden />
                </button>
              ))}
            </div>
          </div>
          <div className="space-y-3">
            {data.recentCharacters.map((character) => (
              <RecentCharacter
                key={character.id}
                name={character.name}
                image={character.image}
                novelTitle={character.novel_title}
                onOpen={() => {
                  sheet.open(character);
                  void dashboard.loadSheetLists();
                }}
              />
            ))}
            {data.recentCharacters.length < 4 && <DashedTile label="Añadir Personaje" onClick={() => navigate("/personajes")} className="w-full py-8" />}
          </div>
        </section>
      </div>

      <DialogShell open={detailsOpen && suggestion !== null} onClose={() => setDetailsOpen(false)} label="Sugerencia de Inkwarden">
        {suggestion !== null && (
          <div className="space-y-4 p-6">
            <div className="flex items-center gap-3">
              <span className="flex h-12 w-12 items-center justify-center rounded-2xl bg-brand/20 text-brand">
                <SuggestionIcon size={22} aria-hidden />
              </span>
              <div>
                <h2 className="text-xl font-bold text-white">{suggestion.title}</h2>
                <p className="text-xs font-semibold uppercase tracking-wider text-white/40">Sugerencia de Inkwarden</p>
              </div>
            </div>
            <p className="text-lg italic text-white/85">"{suggestion.text}"</p>
            <p className="text-sm text-white/60">{suggestion.detail}</p>
            <div className="flex justify-end gap-3">
              <button type="button" onClick={() => setDetailsOpen(false)} className="rounded-xl px-5 py-2.5 text-sm font-semibold text-white/60 hover:bg-white/5 hover:text-white">
                Ignorar
              </button>
              <button
                type="button"
                onClick={() => {
                  setDetailsOpen(false);
                  navigate(suggestion.href);
                }}
                className="rounded-xl bg-brand px-5 py-2.5 text-sm font-bold text-white"
              >
                {suggestion.action} →
              </button>
            </div>
          </div>
        )}
      </DialogShell>

      <CharacterSheet
        isOpen={sheet.isOpen}
        character={sheet.character}
        onClose={() => {
          sheet.close();
          void dashboard.reload();
        }}
        onSave={async (record) => {
          const stored = await dashboard.saveCharacter(record, sheet.storedNovelId);
          if (stored !== null) sheet.showStored(stored);
        }}
        allNovels={data.recentNovels.map((novel) => ({ ...novel, title: novel.title ?? "" }))}
        {...dashboard.sheetLists}
      />
    </div>
  );
}
