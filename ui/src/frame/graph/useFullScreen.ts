import { useCallback, useEffect, useState } from "react";

/**
 * A canvas over the whole window, with the document in full-screen mode when the web view grants it. The
 * whole document goes full screen, not the canvas alone: the dialogs a canvas opens (naming a connection,
 * a confirmation) live outside it and would not be seen. The canvas leaves its full-window layout whenever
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

  // Leaving the canvas (another view, another page) leaves full screen too.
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
      // Refused (no gesture, or the web view does not allow it): logged; the canvas still covers the window.
      root.requestFullscreen().catch((error: unknown) => console.warn("Full screen refused:", error));
    }
  }, [active]);

  return { active, toggle };
}
