import { Plus } from "lucide-react";
import { useEffect, useRef } from "react";
import { useColumnCount, useRowWindow } from "../shared/useRowWindow";
import { intoRows } from "../shared/windowing";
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
  const columns = useColumnCount(COLUMNS);
  const rows = intoRows<GridItem>([...entries.map((novel) => ({ novel })), { newWork: true }], columns);
  const { listRef, measureRef, drawn } = useRowWindow(rows.length, ESTIMATED_ROW_HEIGHT);
  const firstPaint = useRef(true);
  useEffect(() => {
    firstPaint.current = false;
  }, []);

  return (
    <div ref={listRef} data-testid="novel-grid" data-entries={entries.length} style={{ paddingTop: drawn.spaceBefore, paddingBottom: drawn.spaceAfter }}>
      {rows.slice(drawn.start, drawn.end).map((row, offset) => {
        const rowIndex = drawn.start + offset;
        return (
          <div
            key={rowIndex}
            ref={offset === 0 ? measureRef : undefined}
            className="grid gap-6 pb-6"
            style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
          >
            {row.map((cell, column) =>
              "novel" in cell ? (
                <NovelCard
                  key={cell.novel.id}
                  entry={cell.novel}
                  enterDelay={firstPaint.current ? enterDelay(rowIndex * columns + column) : null}
                  menuOpen={openMenuId === cell.novel.id}
                  onNewChapter={onNewChapter}
                  {...item}
                />
              ) : (
                <NewWorkTile key="new-work" onClick={onCreateNovel} />
              ),
            )}
          </div>
        );
      })}
    </div>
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
