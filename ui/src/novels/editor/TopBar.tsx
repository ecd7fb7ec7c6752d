// The editor's top bar: back, where the writer is, and the editor-wide buttons.
import { ArrowLeft, Check, ChevronRight, Maximize2, Settings2, Sparkles } from "lucide-react";
import type { ReactNode } from "react";
import { cn } from "@/frame/cn";
import type { SideTab } from "./panel/SidePanel";

export interface TopBarProps {
  novelTitle: string;
  chapterTitle: string;
  /** The side panel's tab while it is open, null while it is closed. */
  openTab: SideTab | null;
  onBack: () => void;
  onZen: () => void;
  onAi: () => void;
  onSettings: () => void;
  onFinish: () => void;
}

function HintButton({ hint, active = false, onClick, children }: { hint: string; active?: boolean; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      title={hint}
      aria-label={hint}
      aria-pressed={active}
      onClick={onClick}
      className={cn(
        "flex h-9 w-9 items-center justify-center rounded-xl text-white/60 transition hover:bg-white/10 hover:text-white",
        active && "bg-brand/20 text-brand hover:bg-brand/25 hover:text-brand",
      )}
    >
      {children}
    </button>
  );
}

export function TopBar({ novelTitle, chapterTitle, openTab, onBack, onZen, onAi, onSettings, onFinish }: TopBarProps) {
  return (
    <div className="flex h-16 items-center justify-between gap-4 border-b border-white/10 px-4">
      <div className="flex min-w-0 items-center gap-3">
        <HintButton hint="Volver" onClick={onBack}>
          <ArrowLeft size={18} />
        </HintButton>
        <span className="max-w-[14rem] truncate rounded-full bg-brand/15 px-3 py-1 text-xs font-semibold text-brand">{novelTitle}</span>
        <ChevronRight size={14} className="shrink-0 text-white/30" />
        <span className="truncate text-sm font-medium text-white/80">{chapterTitle}</span>
      </div>
      <div className="flex shrink-0 items-center gap-1">
        <HintButton hint="Activar Modo Zen" onClick={onZen}>
          <Maximize2 size={17} />
        </HintButton>
        <HintButton hint="Laboratorio IA" active={openTab === "ai"} onClick={onAi}>
          <Sparkles size={17} />
        </HintButton>
        <HintButton hint="Configuración de Capítulo" active={openTab === "meta"} onClick={onSettings}>
          <Settings2 size={17} />
        </HintButton>
        <button
          type="button"
          onClick={onFinish}
          className="ml-2 flex items-center gap-2 rounded-xl bg-brand px-4 py-2 text-sm font-semibold text-white transition hover:brightness-110"
        >
          <Check size={16} /> Finalizar Edición
        </button>
      </div>
    </div>
  );
}
