import { Plus } from "lucide-react";
import { useCallback, useMemo, useState } from "react";
import { NovelExportDialog } from "../shared/exportOnDemand";
import { ImportManuscriptButton } from "../shared/importOnDemand";
import { useModals } from "@/frame/modals/ModalProvider";
import { navigate } from "@/frame/router/router";
import { useMounted } from "../shared/useMounted";
import { LibraryToolbar, type LibraryView } from "./LibraryToolbar";
import { filterEntries, newChapterHref, sortEntries, workspaceHref, type LibraryEntry, type SortKey } from "./libraryRules";
import { NovelGrid } from "./NovelGrid";
import { NovelTable } from "./NovelTable";
import { useLibrary } from "./useLibrary";

const NEW_NOVEL = { kind: "new" } as const;

/** "Mis Novelas": every novel, filtered, sorted, as cards or a table, with the actions on each one. */
export function LibraryPage() {
  const { openCreateNovelModal } = useModals();
  const { entries, reload, askArchive, askDelete } = useLibrary();
  const mounted = useMounted();
  const [view, setView] = useState<LibraryView>("grid");
  const [filter, setFilter] = useState("");
  const [sortKey, setSortKey] = useState<SortKey>("newest");
  const [openMenuId, setOpenMenuId] = useState<number | null>(null);
  const [exporting, setExporting] = useState<LibraryEntry | null>(null);

  const shown = useMemo(() => sortEntries(filterEntries(entries ?? [], filter), sortKey), [entries, filter, sortKey]);

  const toggleMenu = useCallback((id: number) => setOpenMenuId((open) => (open === id ? null : id)), []);
  const closeMenu = useCallback(() => setOpenMenuId(null), []);
  const createNovel = () => openCreateNovelModal(() => void reload());

  const item = {
    openMenuId,
    mounted,
    onToggleMenu: toggleMenu,
    onCloseMenu: closeMenu,
    onOpen: (entry: LibraryEntry) => navigate(workspaceHref(entry.id)),
    onExport: setExporting,
    onArchive: askArchive,
    onDelete: askDelete,
  };

  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <header className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h1 className="text-4xl font-bold text-white">Mis Novelas</h1>
          <p className="mt-2 text-white/50">Gestiona y organiza todos tus universos literarios.</p>
        </div>
        <div className="flex flex-wrap items-center gap-3">
          <ImportManuscriptButton
            into={NEW_NOVEL}
            onImported={(id) => navigate(workspaceHref(id))}
            className="flex items-center gap-2 rounded-xl border border-white/10 bg-white/5 px-5 py-3 text-sm font-semibold text-white/80 transition hover:bg-white/10 hover:text-white"
          />
          <button
            type="button"
            onClick={createNovel}
            className="flex items-center gap-2 rounded-xl bg-brand px-5 py-3 text-sm font-bold text-white shadow-lg transition hover:brightness-110"
          >
            <Plus size={18} aria-hidden />
            Nueva Novela
          </button>
        </div>
      </header>

      <LibraryToolbar
        filter={filter}
        onFilterChange={setFilter}
        sortKey={sortKey}
        onSortKeyChange={setSortKey}
        view={view}
        onViewChange={setView}
      />

      {entries !== null &&
        (view === "grid" ? (
          <NovelGrid
            entries={shown}
            onNewChapter={(entry) => navigate(newChapterHref(entry.id))}
            onCreateNovel={createNovel}
            {...item}
          />
        ) : (
          <NovelTable entries={shown} {...item} />
        ))}

      <NovelExportDialog isOpen={exporting !== null} novel={exporting} onClose={() => setExporting(null)} />
    </div>
  );
}
