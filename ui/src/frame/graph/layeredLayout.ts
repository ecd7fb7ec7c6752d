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
 * place nothing; repeated edges between two boxes all count.
 */
export function layeredLayout(boxes: readonly LayoutBox[], edges: readonly LayoutEdge[], options: LayeredLayoutOptions): Map<string, Point> {
  const graph = new Graph({ multigraph: true });
  graph.setGraph({ rankdir: options.direction, nodesep: options.nodeGap, ranksep: options.layerGap, ...(options.align ? { align: options.align } : {}) });
  graph.setDefaultEdgeLabel(() => ({}));
  for (const box of boxes) graph.setNode(box.id, { width: box.width, height: box.height });
  edges.forEach((edge, index) => {
    if (edge.source !== edge.target && graph.hasNode(edge.source) && graph.hasNode(edge.target)) graph.setEdge(edge.source, edge.target, {}, String(index));
  });
  layout(graph);
  const placed = new Map<string, Point>();
  for (const box of boxes) {
    const centre = graph.node(box.id);
    placed.set(box.id, { x: (centre?.x ?? 0) - box.width / 2, y: (centre?.y ?? 0) - box.height / 2 });
  }
  return placed;
}
