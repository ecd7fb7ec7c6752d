import { Download, LayoutGrid, List, Plus, Feather, Workflow } from "lucide-react";
import { useState, type ReactNode } from "react";
import type { Chapter } from "@/data/records";
import { cn } from "@/frame/cn";
import { useMounted } from "../shared/useMounted";
import { WindowedGrid } from "@/frame/lists/WindowedGrid";
import { ChapterCard } from "./ChapterCard";
import { CHAPTER_VIEWS, newChapterTitle, PROLOGUE_TITLE, type ChapterView } from "./chapterRules";
import type { ChapterActions } from "./useChapterActions";
import { logFailure } from "@/frame/failures";

interface ChapterListProps {
  /** Null while the list is being read. */
  chapters: readonly Chapter[] | null;
  actions: ChapterActions;
  /** Kept by the workspace, so that it survives a visit to the chapter editor. */
  view: ChapterView;
  onViewChange: (view: ChapterView) => void;
  onOpenChapter: (chapter: Chapter) => void;
  /** Absent until the export dialog can be opened from here. */
  onExportNovel?: () => void;
  /** The plot board, shown in the `tablero` view. */
  board?: ReactNode;
  /** "Importar Manuscrito" for this novel, where the page offers it. */
  importAction?: ReactNode;
}

const VIEW_ICONS = { lista: List, cuadricula: LayoutGrid, tablero: Workflow } as const;

/** The "Capitulos" tab: the novel's chapters as a list or a grid, with the per-chapter actions. */
export function ChapterList({ chapters, actions, view, onViewChange, onOpenChapter, onExportNovel, board, importAction }: ChapterListProps) {
  const [openMenuId, setOpenMenuId] = useState<number | null>(null);
  const mounted = useMounted();

  const closeMenuAfter = (action: () => Promise<void>) => () => {
    action()
      .catch(logFailure("Error updating chapter:"))
      .finally(() => setOpenMenuId(null));
  };
  const create = (title: string) => {
    actions.create(title).catch(logFailure("Error creating chapter:"));
  };

  return (
    <div className="space-y-6">
      <div className="flex flex-wrap items-center justify-between gap-4">
        <div className="flex items-center gap-4">
          <h2 className="text-2xl font-bold text-white">Lista de Capítulos</h2>
          <div className="flex rounded-xl border border-white/10 bg-black/20 p-1">
            {CHAPTER_VIEWS.map(({ view: option, hint }) => {
              const Icon = VIEW_ICONS[option];
              return (
                <button
                  key={option}
                  type="button"
                  title={hint}
                  aria-label={hint}
                  aria-pressed={view === option}
                  onClick={() => onViewChange(option)}
                  className={cn("rounded-lg p-2 transition", view === option ? "bg-brand text-white" : "text-white/50 hover:text-white")}
                >
                  <Icon size={16} aria-hidden />
                </button>
              );
            })}
          </div>
        </div>
        <div className="flex flex-wrap items-center gap-3">
          {importAction}
          {onExportNovel && (
            <button
              type="button"
              title="Configurar y Exportar Obra"
              onClick={onExportNovel}
              className="flex items-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 py-2.5 text-sm font-semibold text-white/80 transition hover:bg-white/10 hover:text-white"
            >
              <Download size={16} aria-hidden />
              Exportar
            </button>
          )}
          <button
            type="button"
            disabled={chapters === null}
            onClick={() => chapters !== null && create(newChapterTitle(chapters))}
            className="flex items-center gap-2 rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white shadow-lg transition hover:brightness-110 disabled:opacity-50"
          >
            <Plus size={16} aria-hidden />
            Nuevo Capítulo
          </button>
        </div>
      </div>

      {view === "tablero" && board}
      {view !== "tablero" && chapters !== null && chapters.length === 0 && <EmptyChapters onPrologue={() => create(PROLOGUE_TITLE)} />}
      {view !== "tablero" && chapters !== null && chapters.length > 0 && (
        <WindowedGrid
          data-testid="chapter-cards"
          items={chapters}
          breakpoints={view === "cuadricula" ? GRID_COLUMNS : LIST_COLUMNS}
          estimatedRowHeight={ESTIMATED_ROW_HEIGHT[view]}
          rowClassName="gap-4 pb-4"
          itemKey={(chapter) => chapter.id}
          renderItem={(chapter) => (
            <ChapterCard
              chapter={chapter}
              view={view}
              mounted={mounted}
              menuOpen={openMenuId === chapter.id}
              onToggleMenu={() => setOpenMenuId((open) => (open === chapter.id ? null : chapter.id))}
              onOpen={() => onOpenChapter(chapter)}
              onToggleArchive={closeMenuAfter(() => actions.toggleArchive(chapter))}
              onExportPdf={closeMenuAfter(() => actions.exportAs(chapter, "pdf"))}
              onExportWord={closeMenuAfter(() => actions.exportAs(chapter, "docx"))}
              onDelete={() => actions.askDelete(chapter, () => setOpenMenuId(null))}
            />
          )}
        />
      )}
    </div>
  );
}

// One column in the list; one to three in the grid (Tailwind's md and xl).
const LIST_COLUMNS = [] as const;
const GRID_COLUMNS = [
  [1280, 3],
  [768, 2],
] as const;
const ESTIMATED_ROW_HEIGHT = { lista: 96, cuadricula: 150 } as const;

function EmptyChapters({ onPrologue }: { onPrologue: () => void }) {
  return (
    <div className="glass-panel flex flex-col items-center gap-4 rounded-3xl px-8 py-16 text-center">
      <span className="flex h-16 w-16 items-center justify-center rounded-2xl bg-brand/15 text-brand">
        <Feather size={28} aria-hidden />
      </span>
      <h3 className="text-2xl font-bold text-white">El papel espera tus palabras</h3>
      <p className="max-w-md text-white/50">No has creado ningún capítulo aún. Comienza tu historia creando el primer capítulo.</p>
      <button
        type="button"
        onClick={onPrologue}
        className="mt-2 rounded-xl bg-brand px-6 py-3 text-sm font-bold text-white shadow-lg transition hover:brightness-110"
      >
        Escribir Prólogo
      </button>
    </div>
  );
}
