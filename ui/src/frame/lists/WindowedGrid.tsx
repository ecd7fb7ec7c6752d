// A grid of cards in rows that draws only the rows in the window's view (see useRowWindow.ts). The
// number of columns follows the window's width; every row is as tall as the first one drawn.
import { Fragment, useEffect, useMemo, useRef, type Key, type ReactNode } from "react";
import { cn } from "../cn";
import { useColumnCount, useRowWindow, type Breakpoints } from "./useRowWindow";
import { intoRows } from "./windowing";

export interface GridPlacement {
  /** The item's position in the whole list. */
  position: number;
  /** True while the grid draws for the first time (cards of the first screenful may animate in). */
  firstPaint: boolean;
}

export interface WindowedGridProps<T> {
  items: readonly T[];
  /** [minimum window width, columns], widest first; narrower windows get one column. */
  breakpoints: Breakpoints;
  /** A guess of one row's height (gap included) until the first row has been measured. */
  estimatedRowHeight: number;
  itemKey: (item: T) => Key;
  renderItem: (item: T, placement: GridPlacement) => ReactNode;
  /** Classes of each row: the gap between cards and below the row. */
  rowClassName?: string;
  "data-testid"?: string;
  /** How many entries the list holds (for tests and benchmarks that wait for a full list). */
  entryCount?: number;
}

export function WindowedGrid<T>({
  items,
  breakpoints,
  estimatedRowHeight,
  itemKey,
  renderItem,
  rowClassName = "gap-6 pb-6",
  "data-testid": testId,
  entryCount,
}: WindowedGridProps<T>) {
  const columns = useColumnCount(breakpoints);
  const rows = useMemo(() => intoRows(items, columns), [items, columns]);
  const { listRef, measureRef, drawn } = useRowWindow(rows.length, estimatedRowHeight);
  const firstPaint = useRef(true);
  useEffect(() => {
    firstPaint.current = false;
  }, []);

  return (
    <div
      ref={listRef}
      data-testid={testId}
      data-entries={entryCount ?? items.length}
      style={{ paddingTop: drawn.spaceBefore, paddingBottom: drawn.spaceAfter }}
    >
      {rows.slice(drawn.start, drawn.end).map((row, offset) => {
        const rowIndex = drawn.start + offset;
        return (
          <div
            key={rowIndex}
            ref={offset === 0 ? measureRef : undefined}
            className={cn("grid", rowClassName)}
            style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}
          >
            {row.map((item, column) => (
              <Fragment key={itemKey(item)}>
                {renderItem(item, { position: rowIndex * columns + column, firstPaint: firstPaint.current })}
              </Fragment>
            ))}
          </div>
        );
      })}
    </div>
  );
}
