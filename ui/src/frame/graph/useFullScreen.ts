// The system's full-screen mode for one element (the web document's Fullscreen API). `active` follows the
// document, so it is right however the mode ends (the button, Escape, the window manager).
import { useCallback, useEffect, useState, type RefObject } from "react";

export interface FullScreen {
  active: boolean;
  toggle: () => void;
}

export function useFullScreen(target: RefObject<HTMLElement | null>): FullScreen {
  const [active, setActive] = useState(false);

  useEffect(() => {
    const follow = () => setActive(target.current !== null && document.fullscreenElement === target.current);
    document.addEventListener("fullscreenchange", follow);
    follow();
    return () => document.removeEventListener("fullscreenchange", follow);
  }, [target]);

  const toggle = useCallback(() => {
    const element = target.current;
    if (element === null) return;
    // A refusal is logged; the element keeps its normal size.
    const refused = (error: unknown) => console.error("Full screen refused:", error);
    try {
      if (document.fullscreenElement === element) void document.exitFullscreen().catch(refused);
      else if (typeof element.requestFullscreen === "function") void element.requestFullscreen().catch(refused);
      else refused(new Error("no full-screen mode here"));
    } catch (error) {
      refused(error);
    }
  }, [target]);

  return { active, toggle };
}
