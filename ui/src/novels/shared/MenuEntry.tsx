import type { LucideIcon } from "lucide-react";
import { cn } from "@/frame/cn";

interface MenuEntryProps {
  icon: LucideIcon;
  label: string;
  onClick: () => void;
  danger?: boolean;
}

/** One entry of a small action menu. */
export function MenuEntry({ icon: Icon, label, onClick, danger }: MenuEntryProps) {
  return (
    <button
      type="button"
      role="menuitem"
      onClick={onClick}
      className={cn(
        "flex w-full items-center gap-3 px-4 py-2.5 text-left text-sm transition-colors",
        danger ? "text-red-400 hover:bg-red-500/10" : "text-white/80 hover:bg-white/5 hover:text-white",
      )}
    >
      <Icon size={15} aria-hidden />
      {label}
    </button>
  );
}
