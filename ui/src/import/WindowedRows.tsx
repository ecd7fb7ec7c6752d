// A list of equal-height rows in its own scrolling box that draws only the rows in view: a manuscript
// cut at every separator may give thousands of chapters.
import { useState, type ReactNode } from "react";
import { rowWindow } from "@/frame/lists/windowing";

interface WindowedRowsProps {
  count: number;
  rowHeight: number;
  /** Height of the box in pixels. */
  height: number;
  renderRow: (index: number) => ReactNode;
  label: string;
  "data-testid"?: string;
}

export function WindowedRows({ count, rowHeight, height, renderRow, label, "data-testid": testId }: WindowedRowsProps) {
  const [scrollTop, setScrollTop] = useState(0);
  const drawn = rowWindow({ rowCount: count, rowHeight, listTop: -scrollTop, viewHeight: height, overscan: 6 });
  const rows: ReactNode[] = [];
  for (let i = drawn.start; i < drawn.end; i += 1) {
    rows.push(
      <li key={i} style={{ height: rowHeight }} className="box-border">
        {renderRow(i)}
      </li>,
    );
  }
  return (
    <div className="overflow-y-auto rounded-2xl border border-white/10 bg-black/20" style={{ height: Math.min(height, count * rowHeight + 2) }} onScroll={(event) => setScrollTop(event.currentTarget.scrollTop)}>
      <ul aria-label={label} data-testid={testId} data-entries={count} style={{ paddingTop: drawn.spaceBefore, paddingBottom: drawn.spaceAfter }}>
        {rows}
      </ul>
    </div>
  );
}
