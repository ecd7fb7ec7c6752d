import { BookOpen, Settings, Users, type LucideIcon } from "lucide-react";
import { cn } from "@/frame/cn";

export type WorkspaceTab = "capitulos" | "personajes" | "notas";

const TAB_LOOK: Record<WorkspaceTab, { label: string; icon: LucideIcon }> = {
  capitulos: { label: "Capitulos", icon: BookOpen },
  personajes: { label: "Personajes", icon: Users },
  notas: { label: "Notas", icon: Settings },
};

interface WorkspaceTabsProps {
  tabs: readonly WorkspaceTab[];
  active: WorkspaceTab;
  onChange: (tab: WorkspaceTab) => void;
}

export function WorkspaceTabs({ tabs, active, onChange }: WorkspaceTabsProps) {
  return (
    <div role="tablist" className="flex gap-2 border-b border-white/5">
      {tabs.map((tab) => {
        const { label, icon: Icon } = TAB_LOOK[tab];
        const selected = tab === active;
        return (
          <button
            key={tab}
            type="button"
            role="tab"
            aria-selected={selected}
            onClick={() => onChange(tab)}
            className={cn(
              "-mb-px flex items-center gap-2 border-b-2 px-5 py-3 text-sm font-semibold transition",
              selected ? "border-brand text-white" : "border-transparent text-white/50 hover:text-white",
            )}
          >
            <Icon size={16} aria-hidden />
            {label}
          </button>
        );
      })}
    </div>
  );
}
