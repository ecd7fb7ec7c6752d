import { Handle, Position, type NodeProps } from "@xyflow/react";
import { PenLine, User } from "lucide-react";
import { memo, useContext } from "react";
import type { Chapter } from "@/data/records";
import { sameId } from "@/data/ids";
import { cn } from "@/frame/cn";
import { BoardViewContext, useBoardActions } from "./boardContext";
import { cardLook } from "./cardRules";
import type { BoardNode } from "./flowElements";
import { chapterCast, isOnPath } from "./pathRules";

const HANDLE = "!h-3 !w-3 !border-2 !border-[#0f1115]";

/** A chapter on the board: arc strip with tension dots, number, title, summary, cast chips, footer. */
function ChapterNodeView({ data, selected }: NodeProps<BoardNode>) {
  const chapter = data.chapter as Chapter;
  const { pathCharacterId, castById } = useContext(BoardViewContext);
  const { editChapter } = useBoardActions();
  const look = cardLook(chapter);
  const dimmed = pathCharacterId !== null && !isOnPath(chapter, pathCharacterId);
  return (
    <div
      data-testid="board-chapter"
      data-chapter-id={chapter.id}
      data-dimmed={dimmed}
      className={cn(
        "w-[280px] min-h-[180px] overflow-hidden rounded-2xl border bg-[#16181d] text-left shadow-xl transition",
        selected ? "scale-[1.03] border-brand" : "border-white/10",
        dimmed && "scale-95 opacity-20 grayscale",
      )}
    >
      <Handle id="left" type="source" position={Position.Left} className={HANDLE} style={{ background: look.color }} />
      <Handle id="right" type="source" position={Position.Right} className={HANDLE} style={{ background: look.color }} />
      <div className="flex h-5 items-center justify-end gap-1 px-3" style={{ background: look.color }}>
        {look.litDots.map((lit, k) => (
          <span key={k} data-lit={lit} className={cn("h-1.5 w-1.5 rounded-full", lit ? "bg-white" : "bg-black/30")} />
        ))}
      </div>
      <div className="space-y-3 px-4 pb-3 pt-3">
        <div className="flex items-center gap-3">
          <span
            className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg border text-sm font-bold text-white"
            style={{ background: look.fill, borderColor: look.border }}
          >
            {chapter.order_index ?? ""}
          </span>
          <div className="min-w-0 flex-1">
            <h4 className="truncate font-sans text-sm font-bold text-white">{chapter.title ?? ""}</h4>
            <div className="mt-0.5 flex items-center gap-2 text-[10px] font-semibold uppercase tracking-wider text-white/40">
              <span className="rounded bg-white/5 px-1.5 py-0.5"> Tensión: {look.tension}</span>
              <span className="truncate">{look.arc}</span>
            </div>
          </div>
        </div>
        <p className={cn("line-clamp-4 text-xs leading-relaxed", chapter.summary ? "text-white/60" : "italic text-white/25")}>
          {chapter.summary || "Sin sinopsis definida..."}
        </p>
        <CastChips ids={chapterCast(chapter)} pathCharacterId={pathCharacterId} castById={castById} />
        <div className="flex items-center gap-3 border-t border-white/5 pt-2 text-[10px] font-bold text-white/40">
          <span>{Number(chapter.word_count) || 0} PAL</span>
          {chapter.location && (
            <span className="min-w-0 flex-1 truncate" style={{ color: look.color, opacity: 0.6 }}>
              📍 {chapter.location}
            </span>
          )}
          <button
            type="button"
            aria-label={`Editar ${chapter.title ?? "capítulo"}`}
            title="Editar capítulo"
            onClick={() => editChapter(chapter)}
            className="nodrag ml-auto rounded-md p-1 text-white/40 transition hover:bg-white/10 hover:text-white"
          >
            <PenLine size={14} aria-hidden />
          </button>
        </div>
      </div>
    </div>
  );
}

interface CastChipsProps {
  ids: readonly unknown[];
  pathCharacterId: number | null;
  castById: ReadonlyMap<string, { name: string }>;
}

function CastChips({ ids, pathCharacterId, castById }: CastChipsProps) {
  if (ids.length === 0) return null;
  return (
    <div className="flex flex-wrap gap-1">
      {ids.map((id, index) => {
        const name = castById.get(String(id))?.name;
        const onPath = pathCharacterId !== null && sameId(id, pathCharacterId);
        return (
          <span
            key={`${String(id)}-${index}`}
            title={name}
            className={cn(
              "flex max-w-[120px] items-center gap-1 rounded-full px-2 py-0.5 text-[10px]",
              onPath ? "bg-brand text-white" : "bg-white/5 text-white/50",
            )}
          >
            <User size={10} aria-hidden />
            {name !== undefined && <span className="truncate">{name}</span>}
          </span>
        );
      })}
    </div>
  );
}

export const ChapterNode = memo(ChapterNodeView);
