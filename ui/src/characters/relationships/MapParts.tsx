// The map's custom node (a round portrait with its name) and edge (a coloured arrow with a label that
// edits and a trash button that deletes).
import { BaseEdge, EdgeLabelRenderer, getBezierPath, Handle, Position, type Edge, type EdgeProps, type Node, type NodeProps } from "@xyflow/react";
import { Trash2 } from "lucide-react";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import { cn } from "@/frame/cn";
import { colorOf, type MapEdge } from "./relationshipRules";

export type CharacterNodeData = {
  name: string;
  image: string | null;
  current: boolean;
  dimmed: boolean;
};
export type CharacterFlowNode = Node<CharacterNodeData, "character">;

export function CharacterNode({ data }: NodeProps<CharacterFlowNode>) {
  return (
    <div
      data-testid="map-node"
      data-name={data.name}
      className={cn("flex w-[120px] flex-col items-center gap-2 transition-[opacity,filter] duration-300", data.dimmed && "opacity-20 grayscale")}
    >
      {!data.current && <Handle type="target" position={Position.Top} className="!h-3 !w-3 !border-2 !border-white/40 !bg-slate-600" />}
      <div className={cn("rounded-full p-1", data.current ? "bg-gradient-to-br from-blue-500 to-cyan-400" : "bg-white/10")}>
        <CharacterPortrait src={data.image} name={data.name} className="h-20 w-20 rounded-full bg-slate-900" />
      </div>
      <span className={cn("max-w-[120px] truncate rounded-full px-3 py-1 text-xs font-bold", data.current ? "bg-blue-600 text-white" : "bg-slate-800 text-white/80")}>
        {data.name}
      </span>
      <Handle type="source" position={Position.Bottom} className="!h-3 !w-3 !border-2 !border-white/40 !bg-blue-500" />
    </div>
  );
}

export type RelationshipEdgeData = {
  relationship: MapEdge;
  dimmed: boolean;
  onEdit: (edge: MapEdge) => void;
  onDelete: (edge: MapEdge) => void;
};
export type RelationshipFlowEdge = Edge<RelationshipEdgeData, "relationship">;

export function RelationshipEdge({ id, sourceX, sourceY, targetX, targetY, sourcePosition, targetPosition, markerEnd, data }: EdgeProps<RelationshipFlowEdge>) {
  const [path, labelX, labelY] = getBezierPath({ sourceX, sourceY, targetX, targetY, sourcePosition, targetPosition });
  if (data === undefined) return null;
  const { relationship, dimmed } = data;
  const colour = colorOf(relationship.type);
  return (
    <>
      <BaseEdge
        id={id}
        path={path}
        markerEnd={markerEnd}
        style={{ stroke: colour, strokeWidth: 3, opacity: dimmed ? 0.05 : 1, transition: "opacity 0.3s" }}
      />
      <EdgeLabelRenderer>
        <div
          className="nodrag nopan pointer-events-auto absolute flex items-center gap-1 rounded-full border border-white/10 bg-slate-900/95 py-0.5 pl-2.5 pr-1 text-[11px] font-bold shadow-lg transition-opacity duration-300"
          style={{ transform: `translate(-50%, -50%) translate(${labelX}px, ${labelY}px)`, color: colour, opacity: dimmed ? 0.05 : 1 }}
          data-testid="map-edge-label"
          data-type={relationship.type}
        >
          <button type="button" title={relationship.description || relationship.type} onClick={() => data.onEdit(relationship)}>
            {relationship.type}
          </button>
          <button type="button" aria-label={`Eliminar ${relationship.type}`} onClick={() => data.onDelete(relationship)} className="rounded-full p-1 text-white/40 hover:bg-red-500/20 hover:text-red-300">
            <Trash2 size={11} aria-hidden />
          </button>
        </div>
      </EdgeLabelRenderer>
    </>
  );
}
