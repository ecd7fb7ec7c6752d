// A layered (Sugiyama) layout of boxes joined by edges, through dagre: the graphs of the program (the world's
// connections, the relationship map) differ only in direction, gaps and box sizes.
import { Graph, layout } from "@dagrejs/dagre";

export interface LayoutBox {
  id: string;
  width: number;
  height: number;
}

export interface LayoutEdge {
  source: string;
  target: string;
}

export interface LayeredLayoutOptions {
  /** "LR": layers from left to right; "TB": from top to bottom. */
  direction: "LR" | "TB";
  /** Room between two boxes of one layer. */
  nodeGap: number;
  /** Room between two layers. */
  layerGap: number;
  /** Which corner the boxes of a layer line up with. */
  align?: "UL" | "UR" | "DL" | "DR";
}

export interface Point {
  x: number;
  y: number;
}

/**
 * The top-left corner of every box. Edges whose ends are not among the boxes are left out (a relation to
 * an entity that is gone must not add a box of its own), and so are edges from a box to itself, which
 * place nothing; repeated edges between two boxes all count. Boxes no edge touches belong to the first
 * layer whatever the layout decides: they are lined up after the joined ones there without it, which
 * keeps a world of thousands of mostly unjoined entities quick to arrange.
 */
export function layeredLayout(boxes: readonly LayoutBox[], edges: readonly LayoutEdge[], options: LayeredLayoutOptions): Map<string, Point> {
  const ids = new Set(boxes.map((box) => box.id));
  const joinedEdges = edges.filter((edge) => edge.source !== edge.target && ids.has(edge.source) && ids.has(edge.target));
  const joined = new Set(joinedEdges.flatMap((edge) => [edge.source, edge.target]));
  const placed = new Map<string, Point>();
  let end = 0;
  if (joined.size > 0) {
    const graph = new Graph({ multigraph: true });
    graph.setGraph({ rankdir: options.direction, nodesep: options.nodeGap, ranksep: options.layerGap, ...(options.align ? { align: options.align } : {}) });
    graph.setDefaultEdgeLabel(() => ({}));
    for (const box of boxes) if (joined.has(box.id)) graph.setNode(box.id, { width: box.width, height: box.height });
    joinedEdges.forEach((edge, index) => graph.setEdge(edge.source, edge.target, {}, String(index)));
    layout(graph);
    const left = Math.min(...boxes.filter((box) => joined.has(box.id)).map((box) => (graph.node(box.id)?.x ?? 0) - box.width / 2));
    const top = Math.min(...boxes.filter((box) => joined.has(box.id)).map((box) => (graph.node(box.id)?.y ?? 0) - box.height / 2));
    for (const box of boxes) {
      if (!joined.has(box.id)) continue;
      const centre = graph.node(box.id);
      const corner = { x: (centre?.x ?? 0) - box.width / 2 - left, y: (centre?.y ?? 0) - box.height / 2 - top };
      placed.set(box.id, corner);
      end = Math.max(end, (options.direction === "LR" ? corner.y + box.height : corner.x + box.width) + options.nodeGap);
    }
  }
  // The unjoined boxes: the rest of the first layer, in the order given.
  for (const box of boxes) {
    if (joined.has(box.id)) continue;
    placed.set(box.id, options.direction === "LR" ? { x: 0, y: end } : { x: end, y: 0 });
    end += (options.direction === "LR" ? box.height : box.width) + options.nodeGap;
  }
  return placed;
}
