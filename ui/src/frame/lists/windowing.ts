// Which rows of a long list of equal-height rows to draw: those in the window's view plus a margin.
// Plain arithmetic, no DOM.

export interface RowWindow {
  /** First row drawn. */
  start: number;
  /** One past the last row drawn. */
  end: number;
  /** Room left for the rows above and below that are not drawn, in pixels. */
  spaceBefore: number;
  spaceAfter: number;
}

export interface ViewOfList {
  rowCount: number;
  /** One row plus the gap after it, in pixels. */
  rowHeight: number;
  /** The list's top edge relative to the top of the view (negative once scrolled past it). */
  listTop: number;
  viewHeight: number;
  /** Rows drawn beyond each edge of the view. */
  overscan: number;
}

export function rowWindow({ rowCount, rowHeight, listTop, viewHeight, overscan }: ViewOfList): RowWindow {
  if (rowCount <= 0) return { start: 0, end: 0, spaceBefore: 0, spaceAfter: 0 };
  const height = Math.max(rowHeight, 1);
  const firstSeen = Math.floor(Math.max(0, -listTop) / height);
  const lastSeen = Math.floor(Math.max(0, viewHeight - listTop) / height);
  const start = Math.min(Math.max(0, firstSeen - overscan), rowCount - 1);
  const end = Math.max(start + 1, Math.min(rowCount, lastSeen + 1 + overscan));
  return { start, end, spaceBefore: start * height, spaceAfter: (rowCount - end) * height };
}

/** Splits items into rows of `columns` items (the last row may be shorter). */
export function intoRows<T>(items: readonly T[], columns: number): T[][] {
  const width = Math.max(1, Math.floor(columns));
  const rows: T[][] = [];
  for (let i = 0; i < items.length; i += width) rows.push(items.slice(i, i + width));
  return rows;
}
