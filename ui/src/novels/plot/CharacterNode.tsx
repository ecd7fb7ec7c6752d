import { Handle, Position, type NodeProps } from "@xyflow/react";
import { User, X } from "lucide-react";
import { memo } from "react";
import { useLocalImage } from "@/data/pictures/useLocalImage";
import { useBoardActions } from "./boardContext";
import type { BoardNode } from "./flowElements";

const HANDLE = "!h-2.5 !w-2.5 !border-2 !border-[#0f1115] !bg-[#3b82f6]";

/** A character token: the picture copied when it was made, the name on hover. */
function CharacterNodeView({ id, data }: NodeProps<BoardNode>) {
  const { removeItem } = useBoardActions();
  const name = typeof data.name === "string" ? data.name : "";
  const picture = useLocalImage(typeof data.image === "string" ? data.image : null);
  return (
    <div data-testid="board-token" data-token-id={id} className="group relative h-16 w-16">
      <Handle id="top" type="source" position={Position.Top} className={HANDLE} />
      <Handle id="right" type="source" position={Position.Right} className={HANDLE} />
      <Handle id="bottom" type="source" position={Position.Bottom} className={HANDLE} />
      <Handle id="left" type="source" position={Position.Left} className={HANDLE} />
      <div className="flex h-16 w-16 items-center justify-center overflow-hidden rounded-full border-4 border-[#3b82f6] bg-[#3b82f6] shadow-xl">
        {picture !== null ? (
          <img src={picture} alt={name} className="h-full w-full object-cover" draggable={false} />
        ) : (
          <User size={28} role="img" aria-label={name} className="text-white" />
        )}
      </div>
      <span className="pointer-events-none absolute left-1/2 top-full mt-2 -translate-x-1/2 whitespace-nowrap rounded-md bg-black/80 px-2 py-1 text-xs font-semibold text-white opacity-0 transition group-hover:opacity-100">
        {name}
      </span>
      <button
        type="button"
        aria-label={`Eliminar ficha de ${name}`}
        onClick={() => removeItem(id)}
        className="nodrag absolute -right-1 -top-1 rounded-full bg-red-500 p-0.5 text-white opacity-0 transition group-hover:opacity-100"
      >
        <X size={12} aria-hidden />
      </button>
    </div>
  );
}

export const CharacterNode = memo(CharacterNodeView);
