// What the canvas draws: an entity as a box (its kind's symbol and colour, its name and type) and a
// relation as an animated blue right-angled line with its label in a chip that holds a delete button.
import { BaseEdge, EdgeLabelRenderer, getSmoothStepPath, Handle, Position, type Edge, type EdgeProps, type Node, type NodeProps } from "@xyflow/react";
import { Box, Hourglass, MapPin, Shield, Sparkles, Trash2, User, type LucideIcon } from "lucide-react";
import { memo, type CSSProperties } from "react";
import { cn } from "@/frame/cn";
import { NODE_HEIGHT, NODE_WIDTH, type GraphKind } from "./graphRules";

const SYMBOLS: Readonly<Record<string, LucideIcon>> = { char: User, loc: MapPin, fac: Shield, magic: Sparkles, time: Hourglass, item: Box };

export interface EntityNodeData extends Record<string, unknown> {
  label: string;
  kind: GraphKind;
  novelId: number | null;
  dimmed: boolean;
  focused: boolean;
}

export type EntityFlowNode = Node<EntityNodeData, "entity">;

export const EntityNode = memo(function EntityNode({ data }: NodeProps<EntityFlowNode>) {
  const { kind, dimmed, focused } = data;
  const Symbol = SYMBOLS[kind.prefix] ?? Box;
  return (
    <div
      data-testid="graph-node"
      data-kind={kind.prefix}
      aria-label={`${kind.typeLabel}: ${data.label}`}
      style={{ width: NODE_WIDTH, height: NODE_HEIGHT, "--kind": kind.colour } as CSSProperties}
      className={cn(
        "flex items-center gap-3 rounded-2xl border-2 border-[var(--kind)]/60 bg-[#16161d] px-4 text-left shadow-lg transition duration-300",
        focused && "ring-4 ring-[var(--kind)]/40",
        dimmed && "scale-95 opacity-20 blur-[1px] grayscale",
      )}
    >
      <Handle type="target" position={Position.Left} className="!h-3 !w-3 !border-2 !border-[#16161d] !bg-[var(--kind)]" />
      <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-[var(--kind)]/15 text-[var(--kind)]">
        <Symbol size={18} aria-hidden />
      </span>
      <span className="min-w-0">
        <span className="block truncate text-sm font-bold text-white">{data.label || "Sin nombre"}</span>
        <span className="block text-[10px] font-bold uppercase tracking-wider text-[var(--kind)]">{kind.typeLabel}</span>
      </span>
      <Handle type="source" position={Position.Right} className="!h-3 !w-3 !border-2 !border-[#16161d] !bg-[var(--kind)]" />
    </div>
  );
});

export interface RelationEdgeData extends Record<string, unknown> {
  label: string;
  onDelete: (id: string, label: string) => void;
}

export type RelationFlowEdge = Edge<RelationEdgeData, "relation">;

export const RELATION_COLOUR = "#3b82f6";

export const RelationEdge = memo(function RelationEdge({ id, sourceX, sourceY, targetX, targetY, sourcePosition, targetPosition, data, style }: EdgeProps<RelationFlowEdge>) {
  const [path, labelX, labelY] = getSmoothStepPath({ sourceX, sourceY, targetX, targetY, sourcePosition, targetPosition, borderRadius: 0 });
  const label = data?.label ?? "";
  return (
    <>
      <BaseEdge id={id} path={path} style={{ stroke: RELATION_COLOUR, strokeWidth: 3, ...style }} />
      <EdgeLabelRenderer>
        <div
          className="nodrag nopan pointer-events-auto absolute flex items-center gap-1 rounded-full border border-blue-400/40 bg-[#0f172a] py-0.5 pl-3 pr-1 text-[11px] font-semibold text-blue-200 shadow"
          style={{ transform: `translate(-50%, -50%) translate(${labelX}px, ${labelY}px)` }}
          data-testid="relation-label"
        >
          <span>{label}</span>
          <button
            type="button"
            aria-label={`Eliminar relación ${label}`}
            onClick={() => data?.onDelete(id, label)}
            className="rounded-full p-1 text-blue-200/60 hover:bg-red-500/20 hover:text-red-400"
          >
            <Trash2 size={11} aria-hidden />
          </button>
        </div>
      </EdgeLabelRenderer>
    </>
  );
});
