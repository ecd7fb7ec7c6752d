import { Library } from "lucide-react";
import { cn } from "@/frame/cn";
import { CoverImage } from "../shared/CoverImage";
import { useRowWindow } from "@/frame/lists/useRowWindow";
import { groupedNumber, shortDate } from "../shared/storedTime";
import { sagaOf, type LibraryEntry } from "./libraryRules";
import { NovelActionMenu } from "./NovelActionMenu";
import { openOnKey, type NovelItemProps } from "./NovelCard";

type SharedItemProps = Omit<NovelItemProps, "entry" | "menuOpen">;

interface NovelTableProps extends SharedItemProps {
  entries: readonly LibraryEntry[];
  openMenuId: number | null;
}

// Cells keep to their column: the table never grows past the content area, whatever a title's length.
const CELL = "px-3 @3xl:px-5";
const HEAD = cn(CELL, "truncate py-4 text-left text-xs font-semibold uppercase tracking-wider text-white/40");

const ESTIMATED_ROW_HEIGHT = 81;

/** The table, drawing only the rows the window shows. An empty library shows the header row alone. */
export function NovelTable({ entries, openMenuId, ...item }: NovelTableProps) {
  const { listRef, measureRef, drawn } = useRowWindow(entries.length, ESTIMATED_ROW_HEIGHT);
  return (
    <div className="glass-panel @container rounded-2xl">
      <table className="w-full table-fixed border-collapse" data-testid="novel-table" data-entries={entries.length}>
        {/* The title takes what the others leave; the actions column always holds its button. */}
        <colgroup>
          <col />
          <col className="w-[20%]" />
          <col className="w-[22%]" />
          <col className="w-[16%]" />
          <col className="w-14" />
        </colgroup>
        <thead className="border-b border-white/5">
          <tr>
            <th className={HEAD}>Novela</th>
            <th className={HEAD}>Género</th>
            <th className={HEAD}>Progreso</th>
            <th className={HEAD}>Último Cambio</th>
            <th className="px-2">
              <span className="sr-only">Acciones</span>
            </th>
          </tr>
        </thead>
        <tbody ref={listRef}>
          {drawn.spaceBefore > 0 && <tr aria-hidden style={{ height: drawn.spaceBefore }} />}
          {entries.slice(drawn.start, drawn.end).map((entry, offset) => (
            <NovelRow
              key={entry.id}
              rowRef={offset === 0 ? measureRef : undefined}
              entry={entry}
              menuOpen={openMenuId === entry.id}
              {...item}
            />
          ))}
          {drawn.spaceAfter > 0 && <tr aria-hidden style={{ height: drawn.spaceAfter }} />}
        </tbody>
      </table>
    </div>
  );
}

function NovelRow({
  entry,
  menuOpen,
  mounted,
  onOpen,
  onToggleMenu,
  onCloseMenu,
  rowRef,
  ...actions
}: NovelItemProps & { rowRef?: (row: HTMLTableRowElement | null) => void }) {
  const saga = sagaOf(entry);
  return (
    <tr
      ref={rowRef}
      role="link"
      tabIndex={0}
      aria-label={entry.title}
      data-testid="novel-row"
      onClick={() => onOpen(entry)}
      onKeyDown={openOnKey(() => onOpen(entry))}
      className="cursor-pointer border-b border-white/5 transition-colors last:border-0 hover:bg-white/[0.03]"
    >
      <td className={cn(CELL, "py-3")}>
        <div className="flex min-w-0 items-center gap-3">
          <CoverImage value={entry.image} alt="" className="h-14 w-10 shrink-0 rounded-md object-cover" />
          <div className="min-w-0">
            <div className="truncate font-semibold text-white">{entry.title}</div>
            {saga !== null && (
              <div className="mt-0.5 flex min-w-0 items-center gap-1 text-xs text-brand">
                <Library size={12} aria-hidden className="shrink-0" />
                <span className="truncate">{saga}</span>
              </div>
            )}
          </div>
        </div>
      </td>
      <td className={cn(CELL, "py-3")}>
        <div className="flex flex-wrap gap-1.5">
          {entry.categories.map((category) => (
            <span key={category} className="max-w-full truncate rounded-full bg-white/5 px-2.5 py-1 text-[11px] font-semibold text-white/70">
              {category}
            </span>
          ))}
        </div>
      </td>
      <td className={cn(CELL, "py-3 text-xs text-white/60")}>
        <div className="flex flex-wrap gap-x-3">
          <span>{entry.chapter_count} Capítulos</span>
          <span>{groupedNumber(entry.total_word_count)} palabras</span>
        </div>
        <div className="mt-2 h-1 w-full max-w-32 overflow-hidden rounded-full bg-white/10">
          <div data-testid="progress-bar" className={cn("h-full bg-brand", entry.chapter_count > 0 ? "w-full" : "w-0")} />
        </div>
      </td>
      <td className={cn(CELL, "truncate py-3 text-sm text-white/50")}>{mounted ? shortDate(entry.created_at) : "..."}</td>
      <td className="px-2 py-3 text-right">
        <NovelActionMenu
          entry={entry}
          open={menuOpen}
          onToggle={onToggleMenu}
          onClose={onCloseMenu}
          revealOnHover={false}
          {...actions}
        />
      </td>
    </tr>
  );
}
