import {
  Background,
  BackgroundVariant,
  ConnectionMode,
  MiniMap,
  ReactFlow,
  ReactFlowProvider,
  useEdgesState,
  useNodesState,
  type Connection as FlowConnection,
  type Node,
  type OnNodeDrag,
} from "@xyflow/react";
import "@xyflow/react/dist/style.css";
import { Type } from "lucide-react";
import { memo, useCallback, useEffect, useMemo, useRef, useState } from "react";
import type { Chapter, Character } from "@/data/records";
import { useModals } from "@/frame/modals/ModalProvider";
import { useNovelCast } from "../editor/useNovelCast";
import { BoardControls } from "./BoardControls";
import { BoardToolbar } from "./BoardToolbar";
import { DiagnosisButton } from "./DiagnosisButton";
import { BoardLoading } from "./BoardLoading";
import { BoardActionsContext, BoardViewContext, type BoardActions, type BoardView } from "./boardContext";
import {
  addConnection,
  boardLayout,
  DEFAULT_COLOR,
  drawnConnections,
  newNote,
  newToken,
  resetPositions,
  withItemPosition,
  withNoteContent,
  withoutItem,
  type Connection,
  type ItemType,
} from "./boardRules";
import { ChapterNode } from "./ChapterNode";
import { CharacterNode } from "./CharacterNode";
import { ConnectionEdge } from "./ConnectionEdge";
import { kindFromId, toFlowEdges, toFlowNodes, type BoardEdge, type BoardNode } from "./flowElements";
import { NoteNode } from "./NoteNode";
import { highlightedConnections } from "./pathRules";
import type { PlotData } from "./usePlotData";
import { useFullScreen } from "@/frame/graph/useFullScreen";
import { cn } from "@/frame/cn";

const NODE_TYPES = { chapterNode: ChapterNode, noteNode: NoteNode, characterNode: CharacterNode };
const EDGE_TYPES = { custom: ConnectionEdge };
const MINI_MAP_COLOR = (node: Node) => (node.type === "noteNode" ? "#fbbf24" : "#ec4899");
// In the top right corner under the buttons, laid out with them rather than over them.
const MINI_MAP_PLACE = { position: "relative", margin: 0 } as const;

export const CONNECTION_PROMPT = {
  title: "Plan Narrative Connection",
  description: "¿Cómo llamarías a esta relación de trama?",
  placeholder: "Ej: Causa del conflicto",
} as const;

export interface PlotBoardProps {
  novelId: number;
  /** Null while the chapter list is being read. */
  chapters: readonly Chapter[] | null;
  plot: PlotData;
  onEditChapter: (chapter: Chapter) => void;
}

/** "Tablero de Trama": the novel's chapters, notes and tokens on a canvas, joined by narrative connections. */
export function PlotBoard(props: PlotBoardProps) {
  const { chapters, plot } = props;
  if (chapters === null || plot.connections === null) {
    return <BoardLoading />;
  }
  return (
    <ReactFlowProvider>
      <BoardCanvas {...props} chapters={chapters} connections={plot.connections} />
    </ReactFlowProvider>
  );
}

interface CanvasProps extends PlotBoardProps {
  chapters: readonly Chapter[];
  connections: NonNullable<PlotData["connections"]>;
}

function BoardCanvas({ novelId, chapters, connections, plot, onEditChapter }: CanvasProps) {
  const { openPrompt, showToast } = useModals();
  const cast = useNovelCast(novelId);
  const [chosenChapterId, setChosenChapterId] = useState<number | null>(null);
  const [pathCharacterId, setPathCharacterId] = useState<number | null>(null);
  const fullScreen = useFullScreen();

  const laidOut = useMemo(() => boardLayout(chapters, plot.items, chosenChapterId), [chapters, plot.items, chosenChapterId]);
  const [nodes, setNodes, onNodesChange] = useNodesState<BoardNode>(toFlowNodes(laidOut, []));
  useEffect(() => setNodes((previous) => toFlowNodes(laidOut, previous)), [laidOut, setNodes]);

  const typeById = useMemo(() => new Map(laidOut.map((item) => [item.id, item.type as ItemType])), [laidOut]);
  const typeOf = useRef(typeById);
  typeOf.current = typeById;
  const [edges, setEdges, onEdgesChange] = useEdgesState<BoardEdge>([]);
  // Rebuilt only when the stored connections change: the delete key's removals last until then.
  useEffect(() => setEdges(toFlowEdges(connections, (id) => typeOf.current.get(id) ?? kindFromId(id))), [connections, setEdges]);
  const shownEdges = useMemo(() => drawnConnections(edges, new Set(typeById.keys())), [edges, typeById]);

  const view = useMemo<BoardView>(
    () => ({
      pathCharacterId,
      castById: new Map(cast.map((character) => [String(character.id), character])),
      highlighted: highlightedConnections(connections, chapters, pathCharacterId),
    }),
    [pathCharacterId, cast, connections, chapters],
  );

  // The latest lists, for actions that run after a dialog or a drag and must not store an old list.
  const latest = useRef({ plot, connections, nodes });
  latest.current = { plot, connections, nodes };

  const actions = useMemo<BoardActions>(
    () => ({
      editChapter: (chapter) => onEditChapter(chapter),
      setNoteContent: (id, content) => latest.current.plot.updateItems(withNoteContent(latest.current.plot.items, id, content)),
      removeItem: (id) => latest.current.plot.updateItems(withoutItem(latest.current.plot.items, id)),
      removeConnection: (id) =>
        latest.current.plot.updateConnections(latest.current.connections.filter((connection) => connection.id !== id)),
    }),
    [onEditChapter],
  );

  const onConnect = useCallback(
    (ends: FlowConnection) => {
      const add = (label: string, color: string) => {
        const { connections: list, plot: data } = latest.current;
        const next = addConnection(list, ends, label, color);
        if (next !== list) data.updateConnections(next);
      };
      openPrompt({
        ...CONNECTION_PROMPT,
        icon: Type,
        showColorOptions: true,
        onConfirm: (label) => add(label, DEFAULT_COLOR),
        onConfirmWithColor: add,
      });
    },
    [openPrompt],
  );

  // Only the item under the pointer is stored, also when several selected items moved with it.
  const onNodeDragStop = useCallback<OnNodeDrag<BoardNode>>((_event, node) => {
    const { plot: data } = latest.current;
    const position = { x: node.position.x, y: node.position.y };
    if (node.type === "chapterNode") data.updatePositions([{ id: node.id, position }]);
    else data.updateItems(withItemPosition(data.items, node.id, position));
  }, []);

  const resetLayout = useCallback(() => {
    const moves = resetPositions(latest.current.nodes);
    const placed = new Map(moves.map((move) => [move.id, move.position]));
    setNodes((list) => list.map((node) => (placed.has(node.id) ? { ...node, position: placed.get(node.id)! } : node)));
    latest.current.plot.updatePositions(moves);
    showToast("Distribución reiniciada", "success");
  }, [setNodes, showToast]);

  const addNote = useCallback(() => latest.current.plot.updateItems([...latest.current.plot.items, newNote(Date.now())]), []);
  const addToken = useCallback(
    (character: Character) => latest.current.plot.updateItems([...latest.current.plot.items, newToken(character, Date.now())]),
    [],
  );

  return (
    <BoardActionsContext.Provider value={actions}>
      <BoardViewContext.Provider value={view}>
        <div
          data-testid="plot-board"
          className={cn(
            "relative overflow-hidden border border-white/5 bg-[#0f1115]",
            fullScreen.active ? "fixed inset-0 z-[60] h-screen w-screen" : "h-[75vh] rounded-3xl",
          )}
        >
          <ReactFlow<BoardNode, BoardEdge>
            nodes={nodes}
            edges={shownEdges}
            onNodesChange={onNodesChange}
            onEdgesChange={onEdgesChange}
            onConnect={onConnect}
            onNodeDragStop={onNodeDragStop}
            nodeTypes={NODE_TYPES}
            edgeTypes={EDGE_TYPES}
            connectionMode={ConnectionMode.Loose}
            minZoom={0.1}
            maxZoom={2}
            fitView
            colorMode="dark"
            proOptions={{ hideAttribution: true }}
          >
            <Background variant={BackgroundVariant.Dots} color="#1f2229" gap={20} size={1} />
          </ReactFlow>
          <BoardChrome
            chapters={chapters}
            connections={connections}
            cast={cast}
            chosenChapterId={chosenChapterId}
            onChooseChapter={setChosenChapterId}
            pathCharacterId={pathCharacterId}
            onChoosePath={setPathCharacterId}
            onAddToken={addToken}
            onAddNote={addNote}
            fullScreen={fullScreen.active}
            onToggleFullScreen={fullScreen.toggle}
            onResetLayout={resetLayout}
          />
        </div>
      </BoardViewContext.Provider>
    </BoardActionsContext.Provider>
  );
}

interface ChromeProps {
  chapters: readonly Chapter[];
  connections: readonly Connection[];
  cast: readonly Character[];
  chosenChapterId: number | null;
  onChooseChapter: (id: number | null) => void;
  pathCharacterId: number | null;
  onChoosePath: (id: number | null) => void;
  onAddToken: (character: Character) => void;
  onAddNote: () => void;
  fullScreen: boolean;
  onToggleFullScreen: () => void;
  onResetLayout: () => void;
}

/** Everything floating over the canvas; it is not drawn again while a card is dragged or the canvas panned. */
const BoardChrome = memo(function BoardChrome(props: ChromeProps) {
  const { chapters, connections, fullScreen, onToggleFullScreen, onResetLayout, ...toolbar } = props;
  return (
    <>
      <BoardToolbar
        {...toolbar}
        chapters={chapters}
        diagnosis={<DiagnosisButton chapters={chapters} connections={connections} />}
        corner={<MiniMap position="top-right" style={MINI_MAP_PLACE} nodeColor={MINI_MAP_COLOR} maskColor="rgba(0, 0, 0, 0.7)" pannable zoomable />}
      />
      <BoardControls fullScreen={fullScreen} onToggleFullScreen={onToggleFullScreen} onResetLayout={onResetLayout} />
      <div className="pointer-events-none absolute bottom-4 right-4 z-10 flex gap-2 text-[10px] font-bold uppercase tracking-widest text-white/50">
        <span data-testid="chapter-count" className="rounded-lg border border-white/10 bg-black/50 px-3 py-1.5">
          {chapters.length} Capítulos
        </span>
        <span data-testid="connection-count" className="rounded-lg border border-white/10 bg-black/50 px-3 py-1.5">
          {connections.length} Conexiones
        </span>
      </div>
    </>
  );
});
