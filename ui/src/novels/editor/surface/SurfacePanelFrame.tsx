// The frame of the surface's side panels: 320 px at the right of the page, sliding in, with a heading
// and a close button.
import { X } from "lucide-react";
import { motion } from "motion/react";
import type { ReactNode } from "react";

export interface SurfacePanelFrameProps {
  heading: ReactNode;
  onClose: () => void;
  children: ReactNode;
  label: string;
}

export function SurfacePanelFrame({ heading, onClose, children, label }: SurfacePanelFrameProps) {
  return (
    <motion.aside
      aria-label={label}
      initial={{ x: 40, opacity: 0 }}
      animate={{ x: 0, opacity: 1 }}
      exit={{ x: 40, opacity: 0 }}
      transition={{ type: "spring", stiffness: 320, damping: 32 }}
      className="flex w-[320px] shrink-0 flex-col overflow-hidden border-l border-white/10 bg-surface/40"
    >
      <div className="flex items-center justify-between border-b border-white/10 px-4 py-3">
        <h3 className="flex items-center gap-2 font-sans text-sm font-bold uppercase tracking-wider text-white/80">{heading}</h3>
        <button type="button" title="Cerrar" aria-label="Cerrar" onClick={onClose} className="rounded-lg p-1 text-white/50 hover:bg-white/10 hover:text-white">
          <X size={16} />
        </button>
      </div>
      <div className="flex-1 overflow-y-auto p-4">{children}</div>
    </motion.aside>
  );
}
