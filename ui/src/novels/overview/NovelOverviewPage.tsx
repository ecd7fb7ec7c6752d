// The novel overview at /novela?id=<id>: the novel's header, its chapters (opened in the editor), the
// cast of its saga and its notes. The top row's buttons do what the workspace's do.
import { BookOpen, Settings, Sparkles, Users, type LucideIcon } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useCallback, useState } from "react";
import { WorldCastList } from "@/characters";
import { isArchived, type Chapter } from "@/data/records";
import { cn } from "@/frame/cn";
import type { NovelDialogResult } from "@/frame/dialogs/dialogRules";
import { NovelDialog } from "@/frame/dialogs/NovelDialog";
import { useModals } from "@/frame/modals/ModalProvider";
import { navigate } from "@/frame/router/router";
import { Loading } from "@/frame/states/Loading";
import { NotFound } from "@/frame/states/NotFound";
import { getSagaNames } from "@/data/stores/novels";
import { logFailure } from "@/frame/failures";
import type { ChapterView } from "../chapters/chapterRules";
import { ChapterList } from "../chapters/ChapterList";
import { useChapterActions } from "../chapters/useChapterActions";
import { NovelExportDialog } from "../shared/exportOnDemand";
import { NovelHeader, SagaBadge, sagaOf } from "../shared/NovelHeader";
import { storeNovelEdit } from "../shared/novelEdit";
import { groupedNumber } from "../shared/storedTime";
import { QuickNotes } from "../workspace/QuickNotes";
import { WorkspaceTopBar } from "../workspace/WorkspaceTopBar";
import { DELETE_NOVEL_CONFIRMATION, toggledNovelStatus } from "../workspace/workspaceRules";
import { notesPlaceholder, OVERVIEW_TABS, type OverviewTab } from "./overviewRules";
import { useNovelOverview, type Overview, type OverviewNovel } from "./useNovelOverview";

const TAB_ICONS: Record<OverviewTab, LucideIcon> = { capitulos: BookOpen, personajes: Users, notas: Settings };
const noBack = () => {};

export function NovelOverviewPage() {
  const [id] = useState(() => new URLSearchParams(window.location.search).get("id"));
  const overview = useNovelOverview(id);
  if (overview.novel.state === "loading") return <Loading />;
  if (overview.novel.state === "missing") return <NotFound title="Novela no encontrada" onBack={() => navigate("/novelas")} />;
  return <NovelOverview novel={overview.novel.value} overview={overview} />;
}

function NovelOverview({ novel, overview }: { novel: OverviewNovel; overview: Overview }) {
  const { openConfirmation } = useModals();
  const [tab, setTab] = useState<OverviewTab>("capitulos");
  const [view, setView] = useState<ChapterView>("cuadricula");
  const [menuOpen, setMenuOpen] = useState(false);
  const [editOpen, setEditOpen] = useState(false);
  const [sagaNames, setSagaNames] = useState<string[]>([]);
  const [exportOpen, setExportOpen] = useState(false);
  const [notesOpen, setNotesOpen] = useState(false);

  // Chapters open in the workspace's editor.
  const openChapter = useCallback((chapter: Chapter) => navigate(`/novelas/editor?id=${novel.id}&chapter=${chapter.id}`), [novel.id]);
  const actions = useChapterActions({ novel, chapters: overview.chapters, openChapter, reloadChapters: overview.reloadChapters });

  const openEdit = () => {
    setEditOpen(true);
    getSagaNames().then(setSagaNames, logFailure("Error loading saga names:"));
  };
  const saveEdit = (result: NovelDialogResult) => void storeNovelEdit(novel.id, result).then(overview.reload, logFailure("Error updating novel:"));

  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <WorkspaceTopBar
        archived={isArchived(novel)}
        menuOpen={menuOpen}
        onBack={() => navigate("/novelas")}
        onEdit={openEdit}
        onToggleMenu={() => setMenuOpen((open) => !open)}
        onToggleArchive={() => {
          overview.setStatus(toggledNovelStatus(novel.status)).then(() => setMenuOpen(false), logFailure("Error archiving novel:"));
        }}
        onExport={() => {
          setMenuOpen(false);
          setExportOpen(true);
        }}
        onDeleteAll={() =>
          openConfirmation({
            ...DELETE_NOVEL_CONFIRMATION,
            type: "danger",
            onConfirm: () => void overview.remove().then(() => navigate("/novelas"), logFailure("Error deleting novel:")),
          })
        }
      />
      <OverviewHeader novel={novel} />
      <div role="tablist" className="flex gap-2 border-b border-white/5">
        {OVERVIEW_TABS.map(({ id, label }) => {
          const Icon = TAB_ICONS[id];
          return (
            <button
              key={id}
              type="button"
              role="tab"
              aria-selected={tab === id}
              onClick={() => setTab(id)}
              className={cn(
                "-mb-px flex items-center gap-2 border-b-2 px-5 py-3 text-sm font-semibold transition",
                tab === id ? "border-brand text-white" : "border-transparent text-white/50 hover:text-white",
              )}
            >
              <Icon size={16} aria-hidden />
              {label}
            </button>
          );
        })}
      </div>
      <AnimatePresence mode="wait">
        <motion.div key={tab} initial={{ opacity: 0 }} animate={{ opacity: 1 }} exit={{ opacity: 0 }} transition={{ duration: 0.2 }}>
          {tab === "capitulos" && (
            <ChapterList chapters={overview.chapters} actions={actions} view={view} onViewChange={setView} onOpenChapter={openChapter} onExportNovel={() => setExportOpen(true)} />
          )}
          {tab === "personajes" && (
            <div className="glass-panel rounded-3xl p-6">
              <WorldCastList novelId={novel.id} activeNovelIds={overview.sagaIds} allNovels={overview.allNovels} onBack={noBack} />
            </div>
          )}
          {tab === "notas" && (notesOpen ? <QuickNotes novel={novel} /> : <NotesPlaceholder onStart={() => setNotesOpen(true)} />)}
        </motion.div>
      </AnimatePresence>

      <NovelDialog isOpen={editOpen} onClose={() => setEditOpen(false)} onSave={saveEdit} sagaNames={sagaNames} initialData={novel} />
      <NovelExportDialog isOpen={exportOpen} novel={novel} onClose={() => setExportOpen(false)} />
    </div>
  );
}

function OverviewHeader({ novel }: { novel: OverviewNovel }) {
  const saga = sagaOf(novel);
  return (
    <NovelHeader
      novel={novel}
      badges={
        saga === null ? null : (
          <>
            <SagaBadge saga={saga} />
            <span className="flex animate-pulse items-center rounded-full bg-emerald-500/15 px-3 py-1 text-xs font-bold text-emerald-300">
              <Sparkles size={12} aria-hidden />
              {" Sincronización Inteligente"}
            </span>
          </>
        )
      }
      totals={
        <>
          <div>
            <p className="text-3xl font-bold text-white" data-testid="overview-words">
              {groupedNumber(novel.total_word_count)}
            </p>
            <p className="text-xs font-semibold uppercase tracking-wider text-white/50">Palabras Totales</p>
          </div>
          <div>
            <p className="text-3xl font-bold text-white" data-testid="overview-chapters">
              {novel.chapter_count}
            </p>
            <p className="text-xs font-semibold uppercase tracking-wider text-white/50">Capítulos</p>
          </div>
        </>
      }
    />
  );
}

function NotesPlaceholder({ onStart }: { onStart: () => void }) {
  const { heading, text } = notesPlaceholder("Notas");
  return (
    <div className="glass-panel flex flex-col items-center gap-4 rounded-3xl px-8 py-16 text-center">
      <span className="flex h-16 w-16 items-center justify-center rounded-2xl bg-brand/15 text-brand">
        <Settings size={28} aria-hidden />
      </span>
      <h3 className="text-2xl font-bold text-white">{heading}</h3>
      <p className="max-w-md text-white/50">{text}</p>
      <button type="button" onClick={onStart} className="mt-2 rounded-xl bg-brand px-6 py-3 text-sm font-bold text-white shadow-lg hover:brightness-110">
        Comenzar a organizar
      </button>
    </div>
  );
}
