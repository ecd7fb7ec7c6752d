// The relationship map of the "Relaciones" tab: the characters connected to the open one, laid out top
// down below it, with typed coloured arrows; adding by dragging or by picking, editing and deleting from
// an arrow's label, search and focus. Every change is written at once to both characters it joins.
import "@xyflow/react/dist/style.css";
import {
  Background, BackgroundVariant, MarkerType, ReactFlow, ReactFlowProvider, useNodesState, useReactFlow, type Connection,
} from "@xyflow/react";
import { Maximize, Minimize, Network, Plus, Scan, Search, Workflow, ZoomIn, ZoomOut } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { RELATIONSHIP_TYPES, type Relationship } from "@/data/characterMetadata";
import type { Id } from "@/data/ids";
import { cn } from "@/frame/cn";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { useModals } from "@/frame/modals/ModalProvider";
import { layeredPositions } from "./mapLayout";
import { CharacterNode, RelationshipEdge, type CharacterFlowNode, type RelationshipFlowEdge } from "./MapParts";
import { NEW_RELATIONSHIP, PickDialog, RelationshipDialog, type RelationshipDraft } from "./RelationshipDialogs";
import {
  ARROW_COLOR, characterNode, colorOf, deleteMessage, edgesTouching, focusOf, searchedGraph, type MapEdge,
} from "./relationshipRules";
import { useRelationshipMap } from "./useRelationshipMap";
import { logFailure } from "@/frame/failures";

export interface RelationshipMapProps {
  /** The open character; null before its first save. */
  currentCharId: number | null;
  currentName: string;
  novelId: Id | null;
  currentMetadata: { relationships: readonly Relationship[] };
  /** The open character's relationships after a change that the store already holds. */
  onRelationshipsStored: (relationships: Relationship[]) => void;
}

export const NEEDS_FIRST_SAVE = "Guarda el personaje por primera vez para trazar sus relaciones.";

const NODE_TYPES = { character: CharacterNode };
const EDGE_TYPES = { relationship: RelationshipEdge };

export function RelationshipMap(props: RelationshipMapProps) {
  if (props.currentCharId === null) {
    return <p className="glass-panel rounded-3xl p-6 text-sm text-white/60">{NEEDS_FIRST_SAVE}</p>;
  }
  return (
    <ReactFlowProvider>
      <MapView {...props} />
    </ReactFlowProvider>
  );
}

type Editing = { kind: "new"; from: string; to: string } | { kind: "edit"; edge: MapEdge };

function MapView({ currentCharId, currentName, novelId, currentMetadata, onRelationshipsStored }: RelationshipMapProps) {
  const { openConfirmation } = useModals();
  const flow = useReactFlow();
  const container = useRef<HTMLDivElement>(null);
  const [search, setSearch] = useState("");
  const [focused, setFocused] = useState<string | null>(null);
  const [editing, setEditing] = useState<Editing | null>(null);
  const [picking, setPicking] = useState(false);
  const [fullScreen, setFullScreen] = useState(false);
  const map = useRelationshipMap({ currentCharId, novelId, currentRelationships: currentMetadata.relationships, onCurrentStored: onRelationshipsStored });
  const current = characterNode(currentCharId);

  const fail = useCallback(logFailure("Error updating relationship:"), []);

  const askDelete = useCallback(
    (edge: MapEdge) =>
      openConfirmation({
        title: "¿Eliminar Relación?",
        message: deleteMessage(edge.type),
        confirmText: "Si, Borrar",
        type: "danger",
        onConfirm: () => void map.remove(edge).catch(fail),
      }),
    [openConfirmation, map, fail],
  );

  const shown = useMemo(() => (map.graph === null ? null : searchedGraph(map.graph, search)), [map.graph, search]);
  // Laid out from the kept graph, so that a search hides nodes without moving the others.
  const positions = useMemo(
    () => (map.graph === null ? new Map() : layeredPositions(map.graph.nodes.map((n) => characterNode(n.id)), map.graph.edges)),
    [map.graph],
  );
  const lit = useMemo(() => (focused === null || shown === null ? null : focusOf(shown.edges, focused)), [focused, shown]);

  const builtNodes = useMemo<CharacterFlowNode[]>(
    () =>
      (shown?.nodes ?? []).map((character) => {
        const id = characterNode(character.id);
        return {
          id,
          type: "character",
          position: positions.get(id) ?? { x: 0, y: 0 },
          data: { name: character.name, image: character.image ?? null, current: id === current, dimmed: lit !== null && !lit.nodes.has(id) },
        };
      }),
    [shown, positions, current, lit],
  );
  // Nodes may be dragged by hand; the next reload lays them out again.
  const [nodes, setNodes, onNodesChange] = useNodesState<CharacterFlowNode>(builtNodes);
  useEffect(() => setNodes(builtNodes), [builtNodes, setNodes]);

  const edges = useMemo<RelationshipFlowEdge[]>(
    () =>
      (shown?.edges ?? []).map((edge) => ({
        id: edge.id,
        type: "relationship",
        source: edge.source,
        target: edge.target,
        animated: edge.type === "Romance",
        markerEnd: { type: MarkerType.ArrowClosed, color: ARROW_COLOR },
        data: { relationship: edge, dimmed: lit !== null && !lit.edges.has(edge.id), onEdit: (e) => setEditing({ kind: "edit", edge: e }), onDelete: askDelete },
      })),
    [shown, lit, askDelete],
  );

  // Fit the view whenever the laid-out graph changes.
  useEffect(() => {
    if (map.graph === null) return;
    const frame = requestAnimationFrame(() => void flow.fitView({ padding: 0.2 }));
    return () => cancelAnimationFrame(frame);
  }, [map.graph, flow]);

  useEffect(() => {
    const onChange = () => setFullScreen(document.fullscreenElement !== null);
    document.addEventListener("fullscreenchange", onChange);
    return () => document.removeEventListener("fullscreenchange", onChange);
  }, []);

  const toggleFullScreen = () => {
    const request = document.fullscreenElement === null ? container.current?.requestFullscreen() : document.exitFullscreen();
    void request?.catch(() => {});
  };

  const onConnect = (connection: Connection) => {
    if (connection.source === connection.target) return;
    setEditing({ kind: "new", from: connection.source, to: connection.target });
  };

  const save = (draft: RelationshipDraft) => {
    const job = editing;
    setEditing(null);
    if (job === null) return;
    const done = job.kind === "new" ? map.add(job.from, job.to, draft.type, draft.description) : map.edit(job.edge, draft.type, draft.description);
    done.catch(fail);
  };

  const candidates = map.characters.filter((c) => characterNode(c.id) !== current);

  return (
    <div ref={container} className="flex h-[calc(100vh-12rem)] min-h-[520px] overflow-hidden rounded-3xl border border-white/10 bg-[#0d0f14]">
      <aside className="flex w-64 shrink-0 flex-col gap-5 border-r border-white/5 bg-black/30 p-5">
        <div>
          <h3 className="font-sans text-sm font-bold text-white">Filtros & Búsqueda</h3>
          <p className="text-[10px] font-bold uppercase tracking-[0.2em] text-white/40">Mapa de Relaciones</p>
        </div>
        <div className="rounded-2xl bg-white/5 p-4">
          <p className="text-[10px] font-bold uppercase tracking-widest text-white/40">Vínculos Involucrados</p>
          <p className="mt-1 text-2xl font-bold text-white" data-testid="involved-count">
            {edgesTouching(shown?.edges ?? [], current)} Total
          </p>
        </div>
        <label className="block">
          <span className="mb-2 block text-[10px] font-bold uppercase tracking-widest text-white/40">Buscar Entidad</span>
          <span className="relative block">
            <Search size={14} aria-hidden className="absolute left-3 top-1/2 -translate-y-1/2 text-white/30" />
            <input placeholder="Nombre..." value={search} onChange={(event) => setSearch(event.target.value)} className={cn(COMPACT_FIELD_CLASS, "pl-9")} />
          </span>
        </label>
        <div>
          <p className="mb-2 text-[10px] font-bold uppercase tracking-widest text-white/40">Leyenda de Vínculos</p>
          <ul className="space-y-1.5">
            {RELATIONSHIP_TYPES.map((type) => (
              <li key={type} className="flex items-center gap-2 text-xs text-white/70">
                <span className="h-1 w-6 rounded-full" style={{ backgroundColor: colorOf(type) }} />
                {type}
              </li>
            ))}
          </ul>
        </div>
        <button type="button" onClick={() => setPicking(true)} className="flex items-center justify-center gap-2 rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white hover:brightness-110">
          <Plus size={16} aria-hidden />
          Agregar Relación
        </button>
        <div className="mt-auto grid grid-cols-2 gap-2 text-center">
          <Count label="Nodos" value={shown?.nodes.length ?? 0} />
          <Count label="Enlaces" value={shown?.edges.length ?? 0} />
        </div>
      </aside>

      <div className="relative min-w-0 flex-1" data-testid="relationship-canvas">
        <ReactFlow
          nodes={nodes}
          edges={edges}
          nodeTypes={NODE_TYPES}
          edgeTypes={EDGE_TYPES}
          onNodesChange={onNodesChange}
          onConnect={onConnect}
          onNodeClick={(_, node) => setFocused(node.id)}
          onPaneClick={() => setFocused(null)}
          minZoom={0.1}
          maxZoom={2}
          fitView
          proOptions={{ hideAttribution: true }}
          colorMode="dark"
        >
          <Background variant={BackgroundVariant.Dots} color="#1f232b" gap={20} size={1} />
        </ReactFlow>
        <div className="absolute right-4 top-4 flex gap-2">
          <CanvasButton label="Auto-Organizar Jerarquía" onClick={map.reload}>
            <Workflow size={16} aria-hidden />
          </CanvasButton>
          <CanvasButton label="Acercar" onClick={() => void flow.zoomIn()}>
            <ZoomIn size={16} aria-hidden />
          </CanvasButton>
          <CanvasButton label="Alejar" onClick={() => void flow.zoomOut()}>
            <ZoomOut size={16} aria-hidden />
          </CanvasButton>
          <CanvasButton label="Ajustar Vista" onClick={() => void flow.fitView({ padding: 0.2 })}>
            <Scan size={16} aria-hidden />
          </CanvasButton>
          <CanvasButton label="Pantalla Completa" onClick={toggleFullScreen}>
            {fullScreen ? <Minimize size={16} aria-hidden /> : <Maximize size={16} aria-hidden />}
          </CanvasButton>
        </div>
        {map.graph === null && (
          <div className="pointer-events-none absolute inset-0 flex items-center justify-center text-white/20">
            <Network size={48} aria-hidden />
          </div>
        )}
      </div>

      <RelationshipDialog
        initial={editing === null ? null : editing.kind === "new" ? NEW_RELATIONSHIP : { type: editing.edge.type, description: editing.edge.description }}
        onCancel={() => setEditing(null)}
        onSave={save}
      />
      <PickDialog
        open={picking}
        currentName={currentName}
        candidates={candidates}
        onCancel={() => setPicking(false)}
        onConfirm={(ids, draft) => {
          setPicking(false);
          map.addMany(ids, draft.type, draft.description).catch(fail);
        }}
      />
    </div>
  );
}

function Count({ label, value }: { label: string; value: number }) {
  return (
    <div className="rounded-xl bg-white/5 px-2 py-2">
      <p className="text-lg font-bold text-white">{value}</p>
      <p className="text-[10px] font-bold uppercase tracking-widest text-white/40">{label}</p>
    </div>
  );
}

function CanvasButton({ label, onClick, children }: { label: string; onClick: () => void; children: ReactNode }) {
  return (
    <button type="button" title={label} aria-label={label} onClick={onClick} className="rounded-xl border border-white/10 bg-slate-900/90 p-2.5 text-white/70 shadow-lg transition hover:bg-slate-800 hover:text-white">
      {children}
    </button>
  );
}
