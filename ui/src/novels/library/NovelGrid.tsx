import { Plus } from "lucide-react";
import type { LibraryEntry } from "./libraryRules";
import { NovelCard, type NovelItemProps } from "./NovelCard";

type SharedItemProps = Omit<NovelItemProps, "entry" | "menuOpen">;

interface NovelGridProps extends SharedItemProps {
  entries: readonly LibraryEntry[];
  openMenuId: number | null;
  onNewChapter: (entry: LibraryEntry) => void;
  onCreateNovel: () => void;
}

// Each card fades in 0.1 s after the one before it; past the first screenful the cards come at once,
// so that a long library does not keep its last cards hidden for minutes.
const STAGGERED_CARDS = 12;
export const enterDelay = (position: number) => Math.min(position, STAGGERED_CARDS) * 0.1;

export function NovelGrid({ entries, openMenuId, onNewChapter, onCreateNovel, ...item }: NovelGridProps) {
  return (
    <div className="grid grid-cols-1 gap-6 sm:grid-cols-2 lg:grid-cols-3 xl:grid-cols-4">
      {entries.map((entry, position) => (
        <NovelCard
          key={entry.id}
          entry={entry}
          enterDelay={enterDelay(position)}
          menuOpen={openMenuId === entry.id}
          onNewChapter={onNewChapter}
          {...item}
        />
      ))}
      <NewNovelTile onClick={onCreateNovel} />
    </div>
  );
}

function NewNovelTile({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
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
