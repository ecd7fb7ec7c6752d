import { useCallback, useEffect, useState, type RefObject } from "react";

/**
 * The board over the whole window, in the document's full-screen mode when the web view grants it. It
 * leaves its full-window layout whenever full screen ends, also through the system's own key.
 */
export function useFullScreen(element: RefObject<HTMLElement | null>): { active: boolean; toggle: () => void } {
  const [active, setActive] = useState(false);

  useEffect(() => {
    if (!active) return;
    const changed = () => {
      if (document.fullscreenElement === null) setActive(false);
    };
    document.addEventListener("fullscreenchange", changed);
    return () => document.removeEventListener("fullscreenchange", changed);
  }, [active]);

  // Leaving the board (another view, another page) leaves full screen too.
  useEffect(
    () => () => {
      if (document.fullscreenElement !== null) void document.exitFullscreen().catch(() => {});
    },
    [],
  );

  const toggle = useCallback(() => {
    if (active) {
      setActive(false);
      if (document.fullscreenElement !== null) void document.exitFullscreen().catch(() => {});
      return;
    }
    setActive(true);
    const target = element.current;
    if (target !== null && typeof target.requestFullscreen === "function") {
      // Refused (no gesture, or the web view does not allow it): the board still covers the window.
      target.requestFullscreen().catch(() => {});
    }
  }, [active, element]);

  return { active, toggle };
}
