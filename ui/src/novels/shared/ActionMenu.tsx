import { MoreVertical } from "lucide-react";
import { useRef, type MouseEvent, type ReactNode } from "react";
import { cn } from "@/frame/cn";
import { useDismiss } from "./useDismiss";

interface ActionMenuProps {
  /** Names both the button and the menu, e.g. "Acciones de <title>". */
  label: string;
  open: boolean;
  onToggle: () => void;
  /** Called on a press outside while open; without it the menu stays until toggled. */
  onDismiss?: () => void;
  /** Shown only under the pointer (or while open). */
  revealOnHover: boolean;
  /** The button's colours over what lies beneath it. */
  buttonTone: string;
  align?: "left" | "right";
  /** The `MenuEntry` rows. */
  children: ReactNode;
}

// Clicks on the button and inside the menu never reach the card or row below.
const keepInside = (event: MouseEvent) => event.stopPropagation();
const stayOpen = () => {};

/** A "…" button and the small action menu it opens. */
export function ActionMenu({ label, open, onToggle, onDismiss, revealOnHover, buttonTone, align = "right", children }: ActionMenuProps) {
  const root = useRef<HTMLDivElement>(null);
  useDismiss(open && onDismiss !== undefined, root, onDismiss ?? stayOpen);
  return (
    <div ref={root} className="relative" onClick={keepInside}>
      <button
        type="button"
        aria-label={label}
        aria-haspopup="menu"
        aria-expanded={open}
        onClick={onToggle}
        className={cn(
          "rounded-lg p-1.5 transition",
          buttonTone,
          revealOnHover && !open && "opacity-0 group-hover:opacity-100 focus-visible:opacity-100",
        )}
      >
        <MoreVertical size={16} aria-hidden />
      </button>
      {open && (
        <div
          role="menu"
          aria-label={label}
          className={cn(
            "absolute top-full z-30 mt-2 w-48 overflow-hidden rounded-xl border border-white/10 bg-surface py-1 shadow-2xl",
            align === "left" ? "left-0" : "right-0",
          )}
        >
          {children}
        </div>
      )}
    </div>
  );
}
