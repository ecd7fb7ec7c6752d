import { BaseEdge, EdgeLabelRenderer, getBezierPath, type EdgeProps } from "@xyflow/react";
import { X } from "lucide-react";
import { memo, useContext, useState } from "react";
import { cn } from "@/frame/cn";
import { connectionColor, DEFAULT_COLOR, type Connection } from "./boardRules";
import { BoardViewContext, useBoardActions } from "./boardContext";
import type { BoardEdge } from "./flowElements";

/** A narrative connection: a curved arrow in its colour, brighter while it is on the chosen path. */
function ConnectionEdgeView(props: EdgeProps<BoardEdge>) {
  const { id, data, selected, markerEnd } = props;
  const connection = data?.connection as Connection;
  const { highlighted } = useContext(BoardViewContext);
  const { removeConnection } = useBoardActions();
  const [hovered, setHovered] = useState(false);
  const lit = highlighted.has(id);
  const [path, labelX, labelY] = getBezierPath(props);
  const showDelete = hovered || selected;
  const style = lit
    ? { stroke: DEFAULT_COLOR, strokeWidth: 4, opacity: 1, filter: `drop-shadow(0 0 6px ${DEFAULT_COLOR})` }
    : { stroke: connectionColor(connection), strokeWidth: 2, opacity: 0.4 };
  return (
    <>
      <g onMouseEnter={() => setHovered(true)} onMouseLeave={() => setHovered(false)} data-testid="board-connection" data-lit={lit}>
        <BaseEdge id={id} path={path} markerEnd={markerEnd} style={style} interactionWidth={24} />
      </g>
      {(connection.label !== "" || showDelete) && (
        <EdgeLabelRenderer>
          <div
            className="nodrag nopan absolute flex items-center gap-1"
            style={{ transform: `translate(-50%, -50%) translate(${labelX}px, ${labelY}px)`, pointerEvents: "all" }}
            onMouseEnter={() => setHovered(true)}
            onMouseLeave={() => setHovered(false)}
          >
            {connection.label !== "" && (
              <span
                data-testid="connection-label"
                className={cn(
                  "rounded-full border px-2.5 py-1 text-[10px] font-bold uppercase tracking-wider",
                  lit ? "border-brand bg-brand text-white" : "border-white/10 bg-[#16181d] text-white/70",
                )}
              >
                {connection.label}
              </span>
            )}
            {showDelete && (
              <button
                type="button"
                aria-label="Eliminar conexión"
                onClick={() => removeConnection(id)}
                className="rounded-full bg-red-500 p-1 text-white shadow hover:bg-red-600"
              >
                <X size={10} aria-hidden />
              </button>
            )}
          </div>
        </EdgeLabelRenderer>
      )}
    </>
  );
}

export const ConnectionEdge = memo(ConnectionEdgeView);
