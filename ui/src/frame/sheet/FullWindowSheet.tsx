// The full-window editor of one record: a left column (picture, project line, tabs, "VOLVER"), a header
// and the selected tab's content, above everything else. Closing with unsaved edits asks first.
import { ArrowLeft, type LucideIcon } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import type { ReactNode } from "react";
import { cn } from "../cn";
import { useModals } from "../modals/ModalProvider";
import { DISCARD_CONFIRMATION } from "./sheetTexts";

export interface SheetTab<T extends string> {
  id: T;
  label: string;
  icon: LucideIcon;
}

export interface FullWindowSheetProps<T extends string> {
  open: boolean;
  /** Accessible name of the sheet. */
  label: string;
  /** The small picture at the top of the left column. */
  picture: ReactNode;
  /** "PROYECTO: …" line, already in its final form. */
  project: string;
  subtitle: string;
  /** The caption above the tab buttons (and the tab list's name). */
  sectionLabel?: string;
  tabs: readonly SheetTab<T>[];
  activeTab: T;
  onTabChange: (tab: T) => void;
  header: ReactNode;
  /** Hides the sheet; nothing is saved. */
  onClose: () => void;
  /** Asked when "VOLVER" is pressed. */
  isDirty: () => boolean;
  children: ReactNode;
}

export function FullWindowSheet<T extends string>({
  open,
  label,
  picture,
  project,
  subtitle,
  sectionLabel = "Secciones",
  tabs,
  activeTab,
  onTabChange,
  header,
  onClose,
  isDirty,
  children,
}: FullWindowSheetProps<T>) {
  const { openConfirmation } = useModals();
  const back = () => {
    if (!isDirty()) {
      onClose();
      return;
    }
    openConfirmation({ ...DISCARD_CONFIRMATION, type: "warning", onConfirm: onClose });
  };

  return (
    <AnimatePresence>
      {open && (
        <motion.div
          role="dialog"
          aria-modal="true"
          aria-label={label}
          className="fixed inset-0 z-50 flex bg-background text-white"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={{ duration: 0.2 }}
        >
          <aside className="flex w-64 shrink-0 flex-col border-r border-white/5 bg-black/30 p-5">
            <div className="flex items-center gap-3">
              <div className="h-12 w-12 shrink-0 overflow-hidden rounded-xl border border-white/10 bg-white/5">{picture}</div>
              <div className="min-w-0">
                <p className="truncate text-[11px] font-bold uppercase tracking-wider text-brand" title={project}>
                  {project}
                </p>
                <p className="truncate text-xs text-white/40">{subtitle}</p>
              </div>
            </div>
            <p className="mb-3 mt-8 text-[10px] font-bold uppercase tracking-[0.25em] text-white/30">{sectionLabel}</p>
            <nav role="tablist" aria-label={sectionLabel} className="flex flex-1 flex-col gap-1 overflow-y-auto">
              {tabs.map(({ id, label: tabLabel, icon: Icon }) => (
                <button
                  key={id}
                  type="button"
                  role="tab"
                  aria-selected={id === activeTab}
                  onClick={() => onTabChange(id)}
                  className={cn(
                    "flex items-center gap-3 rounded-xl px-4 py-3 text-left text-sm font-semibold transition",
                    id === activeTab ? "bg-brand/15 text-white shadow-[inset_3px_0_0_var(--brand)]" : "text-white/50 hover:bg-white/5 hover:text-white",
                  )}
                >
                  <Icon size={16} aria-hidden />
                  {tabLabel}
                </button>
              ))}
            </nav>
            <button
              type="button"
              onClick={back}
              className="mt-4 flex items-center justify-center gap-2 rounded-xl border border-white/10 px-4 py-3 text-xs font-bold tracking-[0.2em] text-white/60 transition hover:bg-white/5 hover:text-white"
            >
              <ArrowLeft size={14} aria-hidden />
              VOLVER
            </button>
          </aside>
          <div className="flex min-w-0 flex-1 flex-col">
            <header className="border-b border-white/5 bg-black/20 px-8 py-4">{header}</header>
            <div className="min-h-0 flex-1 overflow-y-auto px-8 py-6" role="tabpanel" aria-label={tabs.find((tab) => tab.id === activeTab)?.label}>
              {children}
            </div>
          </div>
        </motion.div>
      )}
    </AnimatePresence>
  );
}
