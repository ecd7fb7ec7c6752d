// Keyboard for dialogs: focus moves in when one opens, Tab stays inside, Escape cancels, and focus goes
// back to what opened it. Only the dialog opened last answers the keys.
import { useEffect, useRef, type RefObject } from "react";
import { initialFocus, focusables, wrapTarget } from "./focusables";

const openTraps: object[] = [];

export function useFocusTrap(open: boolean, container: RefObject<HTMLElement | null>, onEscape: () => void): void {
  const escape = useRef(onEscape);
  escape.current = onEscape;

  useEffect(() => {
    const root = container.current;
    if (!open || root === null) return;
    const me = {};
    openTraps.push(me);
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    if (!root.contains(document.activeElement)) initialFocus(root).focus();

    const onKeyDown = (event: KeyboardEvent) => {
      if (openTraps[openTraps.length - 1] !== me) return;
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        escape.current();
      } else if (event.key === "Tab") {
        const target = wrapTarget(focusables(root), document.activeElement, event.shiftKey);
        if (target !== null) {
          event.preventDefault();
          target.focus();
        }
      }
    };
    // Capture: the dialog's keys are settled before any field or page handler sees them.
    document.addEventListener("keydown", onKeyDown, { capture: true });
    return () => {
      document.removeEventListener("keydown", onKeyDown, { capture: true });
      openTraps.splice(openTraps.indexOf(me), 1);
      if (opener !== null && opener.isConnected) opener.focus();
    };
  }, [open, container]);
}
