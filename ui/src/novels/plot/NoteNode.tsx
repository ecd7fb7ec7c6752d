import { Handle, Position, type NodeProps } from "@xyflow/react";
import { X } from "lucide-react";
import { memo, useState } from "react";
import { cn } from "@/frame/cn";
import { useBoardActions } from "./boardContext";
import type { BoardNode } from "./flowElements";

const HANDLE = "!h-3 !w-3 !border-2 !border-[#fbbf24] !bg-[#92400e]";

/** A yellow sticky note; every keystroke is stored. */
function NoteNodeView({ id, data, selected }: NodeProps<BoardNode>) {
  const { setNoteContent, removeItem } = useBoardActions();
  // The text area owns what is typed: the stored list follows it, never the other way round.
  const [content, setContent] = useState(() => (typeof data.content === "string" ? data.content : ""));
  return (
    <div
      data-testid="board-note"
      data-note-id={id}
      className="group relative min-h-[140px] w-[220px] rounded-sm bg-[#fbbf24] p-4 shadow-xl transition-transform"
      style={{ transform: `rotate(${selected ? 2 : -1}deg)` }}
    >
      <Handle id="top" type="source" position={Position.Top} className={HANDLE} />
      <Handle id="bottom" type="source" position={Position.Bottom} className={HANDLE} />
      <button
        type="button"
        aria-label="Eliminar nota"
        onClick={() => removeItem(id)}
        className="nodrag absolute right-1.5 top-1.5 rounded-full bg-black/10 p-1 text-black/60 opacity-0 transition group-hover:opacity-100 hover:bg-black/20"
      >
        <X size={12} aria-hidden />
      </button>
      <textarea
        aria-label="Nota"
        value={content}
        placeholder="💡 Anota algo..."
        onChange={(event) => {
          setContent(event.target.value);
          setNoteContent(id, event.target.value);
        }}
        className={cn(
          "nodrag nowheel h-[108px] w-full resize-none bg-transparent text-sm font-medium leading-snug text-black/80 outline-none placeholder:text-black/40",
        )}
      />
    </div>
  );
}

export const NoteNode = memo(NoteNodeView);
