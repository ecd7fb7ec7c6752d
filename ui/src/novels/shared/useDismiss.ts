import { useEffect, type RefObject } from "react";

/** While active, a press anywhere outside the element calls `onDismiss`. */
export function useDismiss(active: boolean, inside: RefObject<HTMLElement | null>, onDismiss: () => void): void {
  useEffect(() => {
    if (!active) return;
    const press = (event: PointerEvent) => {
      const element = inside.current;
      if (element !== null && event.target instanceof Node && element.contains(event.target)) return;
      onDismiss();
    };
    document.addEventListener("pointerdown", press, true);
    return () => document.removeEventListener("pointerdown", press, true);
  }, [active, inside, onDismiss]);
}
