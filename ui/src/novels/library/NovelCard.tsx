import { BookOpen, Library, Plus } from "lucide-react";
import { motion } from "motion/react";
import type { KeyboardEvent, MouseEvent } from "react";
import { CoverImage } from "../shared/CoverImage";
import { groupedNumber, shortDate } from "../shared/storedTime";
import { sagaOf, type LibraryEntry } from "./libraryRules";
import { NovelActionMenu, type NovelActions } from "./NovelActionMenu";

export interface NovelItemProps extends NovelActions {
  entry: LibraryEntry;
  menuOpen: boolean;
  onToggleMenu: (id: number) => void;
  onCloseMenu: () => void;
  onOpen: (entry: LibraryEntry) => void;
  /** False until the page has mounted: dates show a placeholder until then. */
  mounted: boolean;
}

interface NovelCardProps extends NovelItemProps {
  onNewChapter: (entry: LibraryEntry) => void;
  /** Seconds before the card fades in; null draws it at once (a card scrolled into view). */
  enterDelay: number | null;
}

export function openOnKey(open: () => void) {
  return (event: KeyboardEvent) => {
    if (event.key === "Enter" && event.target === event.currentTarget) open();
  };
}

export function NovelCard({ entry, enterDelay, mounted, onOpen, onNewChapter, menuOpen, onToggleMenu, onCloseMenu, ...actions }: NovelCardProps) {
  const saga = sagaOf(entry);
  const newChapter = (event: MouseEvent) => {
    event.stopPropagation();
    onNewChapter(entry);
  };
  return (
    <motion.article
      role="link"
      tabIndex={0}
      aria-label={entry.title}
      data-testid="novel-card"
      initial={enterDelay === null ? false : { opacity: 0, y: 20 }}
      animate={{ opacity: 1, y: 0 }}
      whileHover={{ y: -4, transition: { duration: 0.2 } }}
      transition={{ duration: 0.3, delay: enterDelay ?? 0 }}
      onClick={() => onOpen(entry)}
      onKeyDown={openOnKey(() => onOpen(entry))}
      className={`glass-panel group relative flex cursor-pointer flex-col rounded-2xl ${menuOpen ? "z-20" : ""}`}
    >
      <div className="relative aspect-[4/3] overflow-hidden rounded-t-2xl">
        <CoverImage value={entry.image} alt="" className="h-full w-full object-cover transition duration-500 group-hover:scale-105" />
        <div className="absolute inset-0 bg-gradient-to-t from-black/70 via-transparent to-black/30" />
        <div className="absolute left-3 top-3 flex max-w-[75%] flex-wrap gap-1.5">
          {saga !== null && (
            <span className="flex items-center gap-1 rounded-full bg-brand/80 px-2.5 py-1 text-[11px] font-bold text-white backdrop-blur">
              <Library size={12} aria-hidden />
              {saga}
            </span>
          )}
          {entry.categories.map((category) => (
            <span key={category} className="rounded-full bg-black/50 px-2.5 py-1 text-[11px] font-semibold text-white/90 backdrop-blur">
              {category}
            </span>
          ))}
        </div>
        <button
          type="button"
          title="Nuevo capítulo"
          aria-label={`Nuevo capítulo en ${entry.title}`}
          onClick={newChapter}
          className="absolute bottom-3 right-3 flex h-10 w-10 items-center justify-center rounded-full bg-brand text-white opacity-0 shadow-lg transition hover:scale-110 focus-visible:opacity-100 group-hover:opacity-100"
        >
          <Plus size={18} aria-hidden />
        </button>
      </div>
      {/* Outside the cover's clipping so that the open menu can hang below it. */}
      <div className="absolute right-3 top-3">
        <NovelActionMenu entry={entry} open={menuOpen} onToggle={onToggleMenu} onClose={onCloseMenu} revealOnHover {...actions} />
      </div>
      <div className="flex flex-1 flex-col gap-2 p-5">
        <h3 className="truncate text-lg font-bold text-white">{entry.title}</h3>
        <p className="line-clamp-2 min-h-[2.5rem] text-sm text-white/50">{entry.description || "Sin descripción."}</p>
        <div className="mt-auto flex items-center justify-between pt-3 text-xs text-white/50">
          <span className="flex items-center gap-3">
            <span className="flex items-center gap-1">
              <BookOpen size={13} aria-hidden />
              {entry.chapter_count} Cap.
            </span>
            <span>{groupedNumber(entry.total_word_count)} palabras</span>
          </span>
          <span>{mounted ? shortDate(entry.created_at) : "Cargando..."}</span>
        </div>
      </div>
    </motion.article>
  );
}
