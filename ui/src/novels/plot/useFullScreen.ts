import { useCallback, useEffect, useState } from "react";

/**
 * The board over the whole window, with the document in full-screen mode when the web view grants it. The
 * whole document goes full screen, not the board alone: the dialogs the board opens (naming a connection,
 * the diagnosis) live outside it and would not be seen. The board leaves its full-window layout whenever
 * full screen ends, also through the system's own key.
 */
export function useFullScreen(): { active: boolean; toggle: () => void } {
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
    const root = document.documentElement;
    if (typeof root.requestFullscreen === "function") {
      // Refused (no gesture, or the web view does not allow it): the board still covers the window.
      root.requestFullscreen().catch(() => {});
    }
  }, [active]);

  return { active, toggle };
}
