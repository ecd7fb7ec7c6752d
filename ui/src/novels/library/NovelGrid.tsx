import { Plus } from "lucide-react";
import { WindowedGrid } from "@/frame/lists/WindowedGrid";
import type { LibraryEntry } from "./libraryRules";
import { NovelCard, type NovelItemProps } from "./NovelCard";

type SharedItemProps = Omit<NovelItemProps, "entry" | "menuOpen">;

interface NovelGridProps extends SharedItemProps {
  entries: readonly LibraryEntry[];
  openMenuId: number | null;
  onNewChapter: (entry: LibraryEntry) => void;
  onCreateNovel: () => void;
}

// 1 to 4 columns with the window's width (Tailwind's sm, lg and xl).
const COLUMNS = [
  [1280, 4],
  [1024, 3],
  [640, 2],
] as const;
const ESTIMATED_ROW_HEIGHT = 380;

// Each card of the first screenful fades in 0.1 s after the one before it; cards drawn later (scrolled
// into view) come without delay, so that a long library never keeps cards hidden.
const STAGGERED_CARDS = 12;
export const enterDelay = (position: number) => (position < STAGGERED_CARDS ? position * 0.1 : 0);

type GridItem = { novel: LibraryEntry } | { newWork: true };

/** The cards, drawn only where the window shows them, and the "Empezar nueva obra" tile after the last. */
export function NovelGrid({ entries, openMenuId, onNewChapter, onCreateNovel, ...item }: NovelGridProps) {
  const items: GridItem[] = [...entries.map((novel) => ({ novel })), { newWork: true }];
  return (
    <WindowedGrid
      data-testid="novel-grid"
      items={items}
      entryCount={entries.length}
      breakpoints={COLUMNS}
      estimatedRowHeight={ESTIMATED_ROW_HEIGHT}
      itemKey={(cell) => ("novel" in cell ? cell.novel.id : "new-work")}
      renderItem={(cell, { position, firstPaint }) =>
        "novel" in cell ? (
          <NovelCard
            entry={cell.novel}
            enterDelay={firstPaint ? enterDelay(position) : null}
            menuOpen={openMenuId === cell.novel.id}
            onNewChapter={onNewChapter}
            {...item}
          />
        ) : (
          <NewWorkTile onClick={onCreateNovel} />
        )
      }
    />
  );
}

function NewWorkTile({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
      data-testid="new-work-tile"
      onClick={onClick}
      className="group flex min-h-[320px] flex-col items-center justify-center gap-3 rounded-2xl border-2 border-dashed border-white/10 p-8 text-center transition hover:border-brand/60 hover:bg-brand/5"
    >
      <span className="flex h-14 w-14 items-center justify-center rounded-full bg-white/5 text-white/50 transition group-hover:bg-brand group-hover:text-white">
        <Plus size={26} aria-hidden />
      </span>
      <span className="text-lg font-bold text-white/80">Empezar nueva obra</span>
      <span className="text-sm text-white/40">Crea un nuevo universo desde cero.</span>
    </button>
  );
}
