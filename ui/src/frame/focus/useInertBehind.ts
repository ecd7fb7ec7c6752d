// A view that covers the whole window (the chapter editor) makes the frame behind it unreachable:
// every element beside it and beside its ancestors, up to the root layout, turns inert while it is shown.
// Dialogs and toasts, which the modal manager puts beside the root layout, stay reachable.
import { useEffect, type RefObject } from "react";

const STOP_AT = "[data-frame-root]";

export function useInertBehind(view: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const element = view.current;
    if (element === null) return;
    const made: HTMLElement[] = [];
    let node: HTMLElement | null = element;
    while (node !== null && node.parentElement !== null && !node.matches(STOP_AT)) {
      for (const sibling of node.parentElement.children) {
        if (sibling !== node && sibling instanceof HTMLElement && !sibling.hasAttribute("inert")) {
          sibling.setAttribute("inert", "");
          made.push(sibling);
        }
      }
      node = node.parentElement;
    }
    return () => made.forEach((sibling) => sibling.removeAttribute("inert"));
  }, [view]);
}
