// The plot board carries the graph canvas: it is loaded when the writer first opens the board view, so
// the workspace opens without it.
import { lazy, Suspense } from "react";
import { BoardLoading } from "./BoardLoading";
import type { PlotBoardProps } from "./PlotBoard";

export { usePlotData, type PlotData } from "./usePlotData";

const LazyPlotBoard = lazy(async () => ({ default: (await import("./PlotBoard")).PlotBoard }));

export function PlotBoard(props: PlotBoardProps) {
  return (
    <Suspense fallback={<BoardLoading />}>
      <LazyPlotBoard {...props} />
    </Suspense>
  );
}
