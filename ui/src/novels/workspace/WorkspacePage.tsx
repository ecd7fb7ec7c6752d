import { AnimatePresence, motion } from "motion/react";
import { useCallback, useEffect, useRef, useState } from "react";
import { isArchived, type Chapter } from "@/data/records";
import { deleteNovel, getSagaNames, setNovelStatus } from "@/data/stores/novels";
import { NovelExportDialog } from "../shared/exportOnDemand";
import { ImportManuscriptButton } from "../shared/importOnDemand";
import { storeNovelEdit } from "../shared/novelEdit";
import type { NovelDialogResult } from "@/frame/dialogs/dialogRules";
import { NovelDialog } from "@/frame/dialogs/NovelDialog";
import { useModals } from "@/frame/modals/ModalProvider";
import { navigate } from "@/frame/router/router";
import { Loading } from "@/frame/states/Loading";
import { NotFound } from "@/frame/states/NotFound";
import { logFailure } from "@/frame/failures";
import { asksForNewChapter, type ChapterView } from "../chapters/chapterRules";
import { ChapterList } from "../chapters/ChapterList";
import { useChapterActions } from "../chapters/useChapterActions";
import { ChapterEditor, warmUpChapterEditor } from "../editor";
import { useNewChapterRequest } from "../chapters/useNewChapterRequest";
import { WorkspaceCast } from "./cast/WorkspaceCast";
import { PlotBoard, usePlotData } from "../plot";
import { QuickNotes } from "./QuickNotes";
import { useWorkspaceData } from "./useWorkspaceData";
import { useWorkspaceToast } from "./useWorkspaceToast";
import { WorkspaceHeader } from "./WorkspaceHeader";
import { WorkspaceTabs, type WorkspaceTab } from "./WorkspaceTabs";
import { WorkspaceToast } from "./WorkspaceToast";
import { WorkspaceTopBar } from "./WorkspaceTopBar";
import { DELETE_NOVEL_CONFIRMATION, toggledNovelStatus, type WorkspaceNovel } from "./workspaceRules";

const TABS: readonly WorkspaceTab[] = ["capitulos", "personajes", "notas"];

interface Query {
  id: string | null;
  newChapter: boolean;
  /** `chapter=<id>`: a chapter to open in the editor at once (the novel overview's chapter list, the
   * chronology's flagged scenes and a search result ask for one). */
  chapter: number | null;
  /** Words searched for: the editor selects their first match in that chapter. */
  reveal: string | undefined;
  tab: WorkspaceTab;
}

function readQuery(): Query {
  const params = new URLSearchParams(window.location.search);
  const chapter = Number(params.get("chapter"));
  const reveal = params.get("buscar") ?? undefined;
  if (params.has("chapter")) {
    // Asked once: a reload after leaving the editor shows the workspace.
    params.delete("chapter");
    params.delete("buscar");
    window.history.replaceState(window.history.state, "", `${window.location.pathname}?${params.toString()}${window.location.hash}`);
  }
  return {
    id: params.get("id"),
    newChapter: asksForNewChapter(window.location.search),
    chapter: Number.isSafeInteger(chapter) && chapter > 0 ? chapter : null,
    reveal,
    tab: params.get("pestana") === "notas" ? "notas" : "capitulos",
  };
}

/** The novel workspace at /novelas/editor?id=<id>. Without an id, or with one no novel has: "Novela no encontrada". */
export function WorkspacePage() {
  const [query] = useState(readQuery);
  const data = useWorkspaceData(query.id);

  if (data.novel.state === "loading") return <Loading />;
  if (data.novel.state === "missing") return <NotFound title="Novela no encontrada" onBack={() => navigate("/novelas")} />;
  return <Workspace novel={data.novel.value} data={data} newChapterRequested={query.newChapter} opening={query} />;
}

interface WorkspaceProps {
  novel: WorkspaceNovel;
  data: ReturnType<typeof useWorkspaceData>;
  newChapterRequested: boolean;
  opening: Pick<Query, "chapter" | "reveal" | "tab">;
}

function Workspace({ novel, data, newChapterRequested, opening }: WorkspaceProps) {
  const { openConfirmation } = useModals();
  const toast = useWorkspaceToast();
  const [tab, setTab] = useState<WorkspaceTab>(opening.tab);
  const [chapterView, setChapterView] = useState<ChapterView>("cuadricula");
  const [menuOpen, setMenuOpen] = useState(false);
  const [editOpen, setEditOpen] = useState(false);
  const [sagaNames, setSagaNames] = useState<string[]>([]);
  const [exportOpen, setExportOpen] = useState(false);
  // The chapter in the chapter editor, which covers the whole window while one is open.
  const [openChapterId, setOpenChapterId] = useState<number | null>(null);
  const chapterRequested = opening.chapter;

  const { chapters, reloadNovel, reloadChapters, replaceChapter } = data;
  const openChapter = useCallback((chapter: Chapter) => setOpenChapterId(chapter.id), []);
  const chapterActions = useChapterActions({ novel, chapters, openChapter, reloadChapters });
  useNewChapterRequest(newChapterRequested, chapters, chapterActions.create);
  // The requested chapter opens once the list shows it is one of this novel's.
  const chapterOpened = useRef(false);
  useEffect(() => {
    if (chapterRequested === null || chapters === null || chapterOpened.current) return;
    chapterOpened.current = true;
    if (chapters.some((chapter) => Number(chapter.id) === chapterRequested)) setOpenChapterId(chapterRequested);
  }, [chapterRequested, chapters]);
  const plot = usePlotData(novel, reloadChapters);
  // The editor's code loads once the chapter list is drawn, not before it.
  const listDrawn = chapters !== null;
  useEffect(() => (listDrawn ? warmUpChapterEditor() : undefined), [listDrawn]);

  const openEdit = () => {
    setEditOpen(true);
    getSagaNames().then(setSagaNames, logFailure("Error loading saga names:"));
  };

  const saveEdit = async (result: NovelDialogResult) => {
    await storeNovelEdit(novel.id, result);
    await reloadNovel();
  };

  const toggleArchive = async () => {
    await setNovelStatus(novel.id, toggledNovelStatus(novel.status));
    await reloadNovel();
    setMenuOpen(false);
  };

  const openExport = () => {
    setMenuOpen(false);
    setExportOpen(true);
  };

  const askDeleteAll = () =>
    openConfirmation({
      ...DELETE_NOVEL_CONFIRMATION,
      type: "danger",
      onConfirm: () => {
        deleteNovel(novel.id).then(() => navigate("/novelas"), logFailure("Error deleting novel:"));
      },
    });

  if (openChapterId !== null) {
    return (
      <>
        <ChapterEditor
          key={openChapterId}
          novel={novel}
          chapterId={openChapterId}
          onClose={() => {
            setOpenChapterId(null);
            void reloadChapters();
          }}
          onChapterSaved={replaceChapter}
          showWorkspaceToast={toast.show}
          reveal={openChapterId === opening.chapter ? opening.reveal : undefined}
        />
        <WorkspaceToast toast={toast.toast} onClose={toast.close} />
      </>
    );
  }

  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <WorkspaceTopBar
        archived={isArchived(novel)}
        menuOpen={menuOpen}
        onBack={() => navigate("/novelas")}
        onEdit={openEdit}
        onToggleMenu={() => setMenuOpen((open) => !open)}
        onToggleArchive={() => void toggleArchive().catch(logFailure("Error archiving novel:"))}
        onExport={openExport}
        onDeleteAll={askDeleteAll}
      />
      <WorkspaceHeader novel={novel} chapters={chapters ?? []} />
      <WorkspaceTabs tabs={TABS} active={tab} onChange={setTab} />
      <AnimatePresence mode="wait">
        <motion.div key={tab} initial={{ opacity: 0 }} animate={{ opacity: 1 }} exit={{ opacity: 0 }} transition={{ duration: 0.2 }}>
          {tab === "capitulos" && (
            <ChapterList
              chapters={chapters}
              actions={chapterActions}
              view={chapterView}
              onViewChange={setChapterView}
              onOpenChapter={openChapter}
              onExportNovel={() => setExportOpen(true)}
              importAction={
                <ImportManuscriptButton
                  into={{ kind: "append", novelId: novel.id }}
                  onImported={() => void reloadChapters()}
                  className="flex items-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 py-2.5 text-sm font-semibold text-white/80 transition hover:bg-white/10 hover:text-white"
                />
              }
              board={<PlotBoard novelId={novel.id} chapters={chapters} plot={plot} onEditChapter={openChapter} />}
            />
          )}
          {tab === "personajes" && <WorkspaceCast novel={novel} />}
          {tab === "notas" && <QuickNotes novel={novel} />}
        </motion.div>
      </AnimatePresence>

      <NovelDialog
        isOpen={editOpen}
        onClose={() => setEditOpen(false)}
        onSave={(result) => void saveEdit(result).catch(logFailure("Error updating novel:"))}
        sagaNames={sagaNames}
        initialData={novel}
      />
      <NovelExportDialog isOpen={exportOpen} novel={novel} onClose={() => setExportOpen(false)} />
      <WorkspaceToast toast={toast.toast} onClose={toast.close} />
    </div>
  );
}
