// The canvas of the world connection graph with its left column (books, filters), its controls, the
// focus mode, drawing and deleting relations, and the question before unsaved relations are lost.
import "@xyflow/react/dist/style.css";
import {
  Background,
  BackgroundVariant,
  MiniMap,
  Panel,
  Position,
  ReactFlow,
  SelectionMode,
  useNodesState,
  useReactFlow,
  useStore,
  type Connection,
  type NodeHandle,
} from "@xyflow/react";
import { Check, Focus, Maximize, Minimize, Save, Scan, Workflow, ZoomIn, ZoomOut } from "lucide-react";
import { useCallback, useMemo, useRef, useState, useEffect, type ReactNode } from "react";
import type { Novel } from "@/data/records";
import { cn } from "@/frame/cn";
import { useFullScreen } from "@/frame/graph/useFullScreen";
import { useModals } from "@/frame/modals/ModalProvider";
import { useLeaveGuard } from "@/frame/router/useLeaveGuard";
import { ConnectionDialog } from "./ConnectionDialog";
import { EntityNode, RelationEdge, type EntityFlowNode, type RelationFlowEdge } from "./GraphParts";
import {
  ALL_FILTERS_ON,
  buildNodes,
  deleteRelationLine,
  entityNodes,
  FILTER_ORDER,
  GRAPH_KINDS,
  joinedTo,
  laidOut,
  lookOf,
  NODE_HEIGHT,
  NODE_WIDTH,
  toggledBook,
  type FilterKey,
  type Filters,
  type GraphInput,
  type GraphNode,
  type View,
} from "./graphRules";
import { useWorldRelations } from "./useWorldRelations";

const NODE_TYPES = { entity: EntityNode };
const EDGE_TYPES = { relation: RelationEdge };

// Known before a node is drawn, so relations to nodes out of view are placed and only what is in view is drawn.
const HANDLES: NodeHandle[] = [
  { type: "target", position: Position.Left, x: -6, y: NODE_HEIGHT / 2 - 6, width: 12, height: 12 },
  { type: "source", position: Position.Right, x: NODE_WIDTH - 6, y: NODE_HEIGHT / 2 - 6, width: 12, height: 12 },
];

const UNSAVED = {
  title: "Relaciones sin guardar",
  confirmText: "Descartar relaciones",
  cancelText: "Seguir editando",
  type: "warning",
} as const;

function flowNode(node: GraphNode): EntityFlowNode {
  return {
    id: node.id,
    type: "entity",
    position: node.position,
    data: { label: node.label, kind: node.kind, novelId: node.novelId, dimmed: false, focused: false },
    width: NODE_WIDTH,
    height: NODE_HEIGHT,
    measured: { width: NODE_WIDTH, height: NODE_HEIGHT },
    handles: HANDLES,
    sourcePosition: Position.Right,
    targetPosition: Position.Left,
  };
}

/** The node with its hidden, dimmed and focused marks for the view; the same object when nothing changed. */
function withLook(node: EntityFlowNode, view: View, joined: ReadonlySet<string>): EntityFlowNode {
  const look = lookOf({ id: node.id, kind: node.data.kind, novelId: node.data.novelId }, view, joined);
  const focused = view.focused === node.id;
  if (node.hidden === look.hidden && node.data.dimmed === look.dimmed && node.data.focused === focused) return node;
  return { ...node, hidden: look.hidden, data: { ...node.data, dimmed: look.dimmed, focused } };
}

const positionsOf = (nodes: readonly EntityFlowNode[]) => new Map(nodes.map((node) => [node.id, node.position]));

export interface WorldGraphProps {
  /** The linked books, the default book first. */
  books: readonly Novel[];
  input: GraphInput;
  onBack: () => void;
}

export function WorldGraph({ books, input, onBack }: WorldGraphProps) {
  const flow = useReactFlow<EntityFlowNode, RelationFlowEdge>();
  const { openConfirmation } = useModals();
  const fullScreen = useFullScreen();
  const bookOrder = useMemo(() => books.map((book) => Number(book.id)), [books]);
  const [selected, setSelected] = useState<number[]>(bookOrder);
  const [filters, setFilters] = useState<Filters>(ALL_FILTERS_ON);
  const [focused, setFocused] = useState<string | null>(null);
  const [pending, setPending] = useState<{ source: string; target: string } | null>(null);
  const world = useWorldRelations(selected);
  const { relations } = world;

  const view = useMemo<View>(() => ({ filters, books: selected, focused }), [filters, selected, focused]);
  const joined = useMemo(() => (focused === null ? new Set<string>() : joinedTo(focused, relations)), [focused, relations]);

  const builtFor = useRef(input);
  const [firstNodes] = useState(() => buildNodes(input, new Map()).map(flowNode).map((node) => withLook(node, view, joined)));
  const [nodes, setNodes, onNodesChange] = useNodesState<EntityFlowNode>(firstNodes);

  // New world lists rebuild the nodes (those already there keep their place); a new view marks them again.
  useEffect(() => {
    const rebuild = builtFor.current !== input;
    builtFor.current = input;
    setNodes((shown) => (rebuild ? buildNodes(input, positionsOf(shown)).map(flowNode) : shown).map((node) => withLook(node, view, joined)));
  }, [input, view, joined, setNodes]);

  // Which nodes are hidden, from the entities and the view alone (not from positions, which change as nodes are dragged).
  const entities = useMemo(() => entityNodes(input), [input]);
  const known = useMemo(() => new Set(entities.map((entity) => entity.id)), [entities]);
  const hiddenIds = useMemo(() => new Set(entities.filter((entity) => lookOf(entity, view, joined).hidden).map((entity) => entity.id)), [entities, view, joined]);

  const askDeleteRelation = useCallback(
    (id: string, label: string) =>
      openConfirmation({ title: "¿Eliminar Relación?", message: deleteRelationLine(label), confirmText: "Borrar", cancelText: "Volver", type: "danger", onConfirm: () => world.remove(id) }),
    [openConfirmation, world],
  );
  const askDeleteRef = useRef(askDeleteRelation);
  askDeleteRef.current = askDeleteRelation;
  const onDelete = useCallback((id: string, label: string) => askDeleteRef.current(id, label), []);

  // A relation whose end is hidden (or gone) is not drawn, but stays in the list and is saved with it.
  const edges = useMemo<RelationFlowEdge[]>(
    () =>
      relations.map((relation) => ({
        id: relation.id,
        source: relation.source,
        target: relation.target,
        type: "relation",
        animated: true,
        hidden: !known.has(relation.source) || !known.has(relation.target) || hiddenIds.has(relation.source) || hiddenIds.has(relation.target),
        data: { label: relation.label, onDelete },
      })),
    [relations, known, hiddenIds, onDelete],
  );

  const askBeforeDiscarding = useCallback(
    (message: string, proceed: () => void) => {
      if (!world.dirty) {
        proceed();
        return;
      }
      openConfirmation({ ...UNSAVED, message, onConfirm: proceed });
    },
    [world.dirty, openConfirmation],
  );
  useLeaveGuard(world.dirty, (proceed) => openConfirmation({ ...UNSAVED, message: "Hay relaciones sin guardar en el grafo. Si sales ahora, se perderán.", onConfirm: proceed }));

  const leave = () => askBeforeDiscarding("Hay relaciones sin guardar en el grafo. Si sales ahora, se perderán.", onBack);
  const toggleBook = (book: number) =>
    askBeforeDiscarding("Hay relaciones sin guardar en el grafo. Si cambias los libros del mapa, se perderán.", () => setSelected((current) => toggledBook(current, book, bookOrder)));

  const organise = () => {
    setNodes((shown) => laidOut(shown, relations));
    setTimeout(() => void flow.fitView({ duration: 800 }), 50);
  };

  const onConnect = useCallback((connection: Connection) => {
    if (connection.source !== connection.target) setPending({ source: connection.source, target: connection.target });
  }, []);

  return (
    <div className="space-y-4">
      <header className="flex flex-wrap items-center justify-between gap-4">
        <div>
          <h1 className="text-4xl font-bold text-white">Grafo de Conexiones</h1>
          <p className="mt-1 text-white/50">Visualiza la red de relaciones entre todos los elementos de tu mundo.</p>
        </div>
        <button type="button" onClick={leave} className="flex items-center gap-2 rounded-xl border border-white/10 px-4 py-2.5 text-xs font-bold tracking-[0.2em] text-white/60 hover:bg-white/5 hover:text-white">
          VOLVER
        </button>
      </header>

      <div
        data-testid="world-graph"
        data-full-screen={fullScreen.active}
        className={cn("flex overflow-hidden border border-white/10 bg-[#0b0b10]", fullScreen.active ? "fixed inset-0 z-[90] h-screen w-screen rounded-none" : "h-[85vh] rounded-3xl")}
      >
        <aside className="flex w-60 shrink-0 flex-col gap-6 overflow-y-auto border-r border-white/5 bg-black/30 p-5">
          <div>
            <h2 className="font-display text-2xl font-bold text-white">Relaciones</h2>
            <p className="text-xs font-bold uppercase tracking-[0.2em] text-brand">Arquitectura del Lore</p>
          </div>
          <ToggleGroup title="Novelas en Mapa">
            {books.map((book) => (
              <Toggle key={book.id} on={selected.includes(Number(book.id))} onClick={() => toggleBook(Number(book.id))}>
                {book.title}
              </Toggle>
            ))}
          </ToggleGroup>
          <ToggleGroup title="Filtros">
            {FILTER_ORDER.map((key: FilterKey) => {
              const kind = GRAPH_KINDS.find((candidate) => candidate.filter === key)!;
              return (
                <Toggle key={key} on={filters[key]} colour={kind.colour} onClick={() => setFilters((current) => ({ ...current, [key]: !current[key] }))}>
                  {kind.filterLabel}
                </Toggle>
              );
            })}
          </ToggleGroup>
        </aside>

        <div className="relative min-w-0 flex-1">
          <ReactFlow<EntityFlowNode, RelationFlowEdge>
            nodes={nodes}
            edges={edges}
            onNodesChange={onNodesChange}
            nodeTypes={NODE_TYPES}
            edgeTypes={EDGE_TYPES}
            onConnect={onConnect}
            onNodeClick={(_, node) => setFocused((current) => (current === node.id ? null : node.id))}
            onPaneClick={() => setFocused(null)}
            onPaneContextMenu={(event) => event.preventDefault()}
            colorMode="dark"
            fitView
            minZoom={0.05}
            maxZoom={2}
            selectionOnDrag
            selectionMode={SelectionMode.Partial}
            panOnDrag={[1, 2]}
            deleteKeyCode={null}
            onlyRenderVisibleElements
            proOptions={{ hideAttribution: false }}
          >
            <DotGrid />
            <MiniMap position="top-right" nodeColor="#444" maskColor="rgba(0, 0, 0, 0.7)" pannable zoomable />
            <Panel position="bottom-left" className="flex gap-1 rounded-2xl border border-white/10 bg-black/60 p-1.5 backdrop-blur">
              <CanvasButton label="Zoom In" onClick={() => void flow.zoomIn()}>
                <ZoomIn size={16} aria-hidden />
              </CanvasButton>
              <CanvasButton label="Zoom Out" onClick={() => void flow.zoomOut()}>
                <ZoomOut size={16} aria-hidden />
              </CanvasButton>
              <CanvasButton label="Full Screen" onClick={fullScreen.toggle}>
                {fullScreen.active ? <Minimize size={16} aria-hidden /> : <Maximize size={16} aria-hidden />}
              </CanvasButton>
              <CanvasButton label="Organizar Mapa" onClick={organise}>
                <Workflow size={16} aria-hidden />
              </CanvasButton>
              <CanvasButton label="Ajustar Vista" onClick={() => void flow.fitView({ duration: 800 })}>
                <Scan size={16} aria-hidden />
              </CanvasButton>
              <CanvasButton label="Guardar Relaciones" onClick={() => void world.save()} highlighted={world.dirty}>
                {world.saving ? <Check size={16} className="text-emerald-400" aria-hidden /> : <Save size={16} aria-hidden />}
              </CanvasButton>
            </Panel>
            {focused !== null && (
              <Panel position="top-center">
                <button type="button" onClick={() => setFocused(null)} className="flex items-center gap-2 rounded-full border border-brand/40 bg-black/70 px-4 py-2 text-xs font-bold text-brand backdrop-blur hover:bg-brand/20">
                  <Focus size={14} aria-hidden />
                  Salir del Modo Enfoque
                </button>
              </Panel>
            )}
          </ReactFlow>
        </div>
      </div>

      <ConnectionDialog
        open={pending !== null}
        onCancel={() => setPending(null)}
        onConfirm={(label) => {
          if (pending !== null) world.add(pending.source, pending.target, label);
          setPending(null);
        }}
      />
    </div>
  );
}

// Far out the dots would be a pixel apart: hundreds of thousands painted on every frame of a pan, for a
// grey wash. Below this zoom the grid is left out.
const DOT_GRID_MIN_ZOOM = 0.25;

function DotGrid() {
  const shown = useStore((state) => state.transform[2] >= DOT_GRID_MIN_ZOOM);
  return shown ? <Background variant={BackgroundVariant.Dots} color="#111" gap={24} size={1} /> : null;
}

function ToggleGroup({ title, children }: { title: string; children: ReactNode }) {
  return (
    <div role="group" aria-label={title}>
      <p className="mb-2 text-[10px] font-bold uppercase tracking-[0.2em] text-white/40">{title}</p>
      <div className="flex flex-col gap-1.5">{children}</div>
    </div>
  );
}

function Toggle({ on, colour, onClick, children }: { on: boolean; colour?: string; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-pressed={on}
      onClick={onClick}
      className={cn(
        "flex items-center gap-2 rounded-xl border px-3 py-2 text-left text-xs font-semibold transition",
        on ? "border-brand/50 bg-brand/15 text-white" : "border-white/5 text-white/40 hover:text-white/70",
      )}
    >
      {colour !== undefined && <span aria-hidden className="h-2.5 w-2.5 shrink-0 rounded-full" style={{ background: on ? colour : "#444" }} />}
      <span className="truncate">{children}</span>
    </button>
  );
}

function CanvasButton({ label, onClick, highlighted = false, children }: { label: string; onClick: () => void; highlighted?: boolean; children: ReactNode }) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={onClick}
      className={cn("relative rounded-xl p-2.5 text-white/70 transition hover:bg-white/10 hover:text-white", highlighted && "text-brand")}
    >
      {children}
      {highlighted && <span aria-hidden className="absolute right-1.5 top-1.5 h-1.5 w-1.5 rounded-full bg-brand" />}
    </button>
  );
}
