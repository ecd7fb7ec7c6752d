// Draws only the rows of a long list that are in the window's view (plus a margin); the rest is empty
// room of the same height, so the page scrolls as if every row were there. Rows are assumed to be of
// equal height: the first drawn row is measured.
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from "react";
import { rowWindow, type RowWindow } from "./windowing";

const OVERSCAN = 3;

const sameWindow = (a: RowWindow, b: RowWindow) => a.start === b.start && a.end === b.end && a.spaceBefore === b.spaceBefore;

export function useRowWindow(rowCount: number, estimatedRowHeight: number) {
  const list = useRef<HTMLElement | null>(null);
  const rowHeight = useRef(estimatedRowHeight);
  const observer = useRef<ResizeObserver | null>(null);
  const [drawn, setDrawn] = useState<RowWindow>(() =>
    rowWindow({ rowCount, rowHeight: estimatedRowHeight, listTop: 0, viewHeight: 1000, overscan: OVERSCAN }),
  );

  const update = useCallback(() => {
    const element = list.current;
    if (element === null) return;
    const next = rowWindow({
      rowCount,
      rowHeight: rowHeight.current,
      listTop: element.getBoundingClientRect().top,
      viewHeight: window.innerHeight,
      overscan: OVERSCAN,
    });
    setDrawn((current) => (sameWindow(current, next) ? current : next));
  }, [rowCount]);

  useLayoutEffect(update, [update]);

  useEffect(() => {
    let frame = 0;
    const onChange = () => {
      if (frame !== 0) return;
      frame = requestAnimationFrame(() => {
        frame = 0;
        update();
      });
    };
    // Capture: the page may scroll in the window or in any scrolling ancestor.
    document.addEventListener("scroll", onChange, { capture: true, passive: true });
    window.addEventListener("resize", onChange);
    return () => {
      document.removeEventListener("scroll", onChange, { capture: true });
      window.removeEventListener("resize", onChange);
      cancelAnimationFrame(frame);
    };
  }, [update]);

  useEffect(() => () => observer.current?.disconnect(), []);

  const listRef = useCallback((element: HTMLElement | null) => {
    list.current = element;
  }, []);

  /** Goes on the first drawn row: its height (gap included) becomes the height of every row. */
  const measureRef = useCallback(
    (element: HTMLElement | null) => {
      observer.current?.disconnect();
      if (element === null || typeof ResizeObserver === "undefined") return;
      observer.current = new ResizeObserver(([entry]) => {
        const height = entry?.target.getBoundingClientRect().height ?? 0;
        if (height > 0 && Math.abs(height - rowHeight.current) > 0.5) {
          rowHeight.current = height;
          update();
        }
      });
      observer.current.observe(element);
    },
    [update],
  );

  return { listRef, measureRef, drawn };
}

/** [minimum window width, columns], widest first. */
export type Breakpoints = readonly (readonly [minWidth: number, columns: number])[];

/** How many columns a grid has at the window's width: the first breakpoint the width reaches. */
export function useColumnCount(breakpoints: Breakpoints): number {
  const count = useCallback(() => {
    const width = typeof window === "undefined" ? 0 : window.innerWidth;
    return breakpoints.find(([minWidth]) => width >= minWidth)?.[1] ?? 1;
  }, [breakpoints]);
  const [columns, setColumns] = useState(count);
  useEffect(() => {
    const onResize = () => setColumns(count());
    window.addEventListener("resize", onResize);
    onResize();
    return () => window.removeEventListener("resize", onResize);
  }, [count]);
  return columns;
}
