import { BookOpen, Clock, PenLine } from "lucide-react";
import type { MouseEvent } from "react";
import type { Chapter } from "@/data/records";
import { cn } from "@/frame/cn";
import { shortDate } from "../shared/storedTime";
import { statusBadge, type ChapterView } from "./chapterRules";
import { ChapterMenu, type ChapterMenuActions } from "./ChapterMenu";

interface ChapterCardProps extends ChapterMenuActions {
  chapter: Chapter;
  view: ChapterView;
  menuOpen: boolean;
  onToggleMenu: () => void;
  onOpen: () => void;
  mounted: boolean;
}

export function ChapterCard({ chapter, view, menuOpen, onToggleMenu, onOpen, mounted, ...actions }: ChapterCardProps) {
  const grid = view === "cuadricula";
  const badge = statusBadge(chapter.status);
  const title = chapter.title ?? "";
  const date = mounted && chapter.updated_at ? shortDate(chapter.updated_at) : "";
  const write = (event: MouseEvent) => {
    event.stopPropagation();
    onOpen();
  };
  return (
    <article
      role="link"
      tabIndex={0}
      aria-label={title}
      data-testid="chapter-card"
      data-chapter-id={chapter.id}
      data-order-index={chapter.order_index ?? ""}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.key === "Enter" && event.target === event.currentTarget) onOpen();
      }}
      className={cn(
        "glass-panel group relative flex cursor-pointer rounded-2xl transition hover:border-brand/40",
        grid ? "flex-col" : "items-center gap-4 p-4",
        menuOpen && "z-20",
      )}
    >
      {/* In the grid the title has a line of its own under the number and the menu: next to them a
          narrow card left it no width at all. */}
      <div className={cn("flex min-w-0 flex-1 items-center gap-4", grid && "flex-wrap justify-between gap-y-3 p-5")}>
        <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-xl bg-brand/15 font-display text-lg font-bold lining-nums text-brand">
          {chapter.order_index ?? ""}
        </span>
        <div className={cn("min-w-0 flex-1", grid && "order-last basis-full")}>
          <div className={cn("flex min-w-0 items-center gap-2", grid && "flex-wrap")}>
            <h3 className={cn("font-sans text-base font-bold text-white", grid ? "line-clamp-2 break-words" : "truncate")}>{title}</h3>
            {badge !== null && (
              <span
                className={cn(
                  "shrink-0 rounded-md px-2 py-0.5 text-[10px] font-bold uppercase tracking-wider",
                  chapter.status === "archived" ? "bg-amber-500/15 text-amber-300" : "bg-white/10 text-white/60",
                )}
              >
                {badge}
              </span>
            )}
          </div>
          <div className="mt-1.5 flex items-center gap-4 text-xs text-white/40">
            <span className="flex items-center gap-1">
              <BookOpen size={12} aria-hidden />
              {Number(chapter.word_count) || 0}
            </span>
            <span className="flex items-center gap-1">
              <Clock size={12} aria-hidden />
              {date || "Pendiente"}
            </span>
          </div>
        </div>
        <ChapterMenu
          title={title}
          archived={chapter.status === "archived"}
          open={menuOpen}
          onToggle={onToggleMenu}
          align={grid ? "left" : "right"}
          revealOnHover={!grid}
          {...actions}
        />
      </div>
      <button
        type="button"
        onClick={write}
        className={cn(
          "flex items-center justify-center gap-2 text-sm font-semibold transition",
          grid
            ? "rounded-b-2xl border-t border-white/5 py-3 text-brand hover:bg-brand hover:text-white"
            : "rounded-xl bg-brand px-4 py-2 text-white opacity-0 group-hover:opacity-100 focus-visible:opacity-100",
        )}
      >
        <PenLine size={15} aria-hidden />
        Escribir
      </button>
    </article>
  );
}
