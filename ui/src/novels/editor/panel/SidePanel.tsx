// The chapter side panel: "Detalles", "Asistente IA" and "Lexicón", the content sliding sideways.
import { AnimatePresence, motion } from "motion/react";
import type { ReactNode } from "react";
import { cn } from "@/frame/cn";

export type SideTab = "meta" | "ai" | "lexicon";

const TABS: Array<{ tab: SideTab; label: string }> = [
  { tab: "meta", label: "Detalles" },
  { tab: "ai", label: "Asistente IA" },
  { tab: "lexicon", label: "Lexicón" },
];

export interface SidePanelProps {
  tab: SideTab;
  onTab: (tab: SideTab) => void;
  details: ReactNode;
  ai: ReactNode;
  lexicon: ReactNode;
}

export function SidePanel({ tab, onTab, details, ai, lexicon }: SidePanelProps) {
  const order = TABS.findIndex((entry) => entry.tab === tab);
  return (
    <div className="flex h-full w-[320px] flex-col">
      <div role="tablist" className="flex border-b border-white/10">
        {TABS.map((entry) => (
          <button
            key={entry.tab}
            type="button"
            role="tab"
            aria-selected={entry.tab === tab}
            onClick={() => onTab(entry.tab)}
            className={cn(
              "flex-1 border-b-2 py-3 text-xs font-bold uppercase tracking-wider transition",
              entry.tab === tab ? "border-brand text-brand" : "border-transparent text-white/40 hover:text-white/70",
            )}
          >
            {entry.label}
          </button>
        ))}
      </div>
      <div className="relative flex-1 overflow-x-hidden overflow-y-auto">
        <AnimatePresence mode="wait" initial={false}>
          <motion.div
            key={tab}
            role="tabpanel"
            initial={{ x: 24 * Math.sign(order - 1 || 1), opacity: 0 }}
            animate={{ x: 0, opacity: 1 }}
            exit={{ x: -24, opacity: 0 }}
            transition={{ duration: 0.18 }}
            className="p-5"
          >
            {tab === "meta" ? details : tab === "lexicon" ? lexicon : ai}
          </motion.div>
        </AnimatePresence>
      </div>
    </div>
  );
}
