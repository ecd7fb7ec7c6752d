// The map's layered layout: top to bottom, 120 between layers and 100 between the nodes of a layer,
// each node a 140 × 140 box whose top-left corner is the node's position.
import { Graph, layout } from "@dagrejs/dagre";

const BOX = 140;

export interface Placed {
  x: number;
  y: number;
}

export function layeredPositions(nodeIds: readonly string[], edges: readonly { source: string; target: string }[]): Map<string, Placed> {
  const graph = new Graph({ multigraph: true });
  graph.setGraph({ rankdir: "TB", ranksep: 120, nodesep: 100 });
  graph.setDefaultEdgeLabel(() => ({}));
  for (const id of nodeIds) graph.setNode(id, { width: BOX, height: BOX });
  edges.forEach((edge, index) => graph.setEdge(edge.source, edge.target, {}, String(index)));
  layout(graph);
  const positions = new Map<string, Placed>();
  for (const id of nodeIds) {
    const node = graph.node(id);
    positions.set(id, { x: (node?.x ?? 0) - BOX / 2, y: (node?.y ?? 0) - BOX / 2 });
  }
  return positions;
}
