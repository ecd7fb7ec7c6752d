import { X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useRef, type ComponentType, type CSSProperties, type ReactNode } from "react";
import { cn } from "../cn";
import { useFocusTrap } from "../focus/useFocusTrap";

interface DialogShellProps {
  open: boolean;
  onClose: () => void;
  /** Accessible name of the dialog. */
  label: string;
  /** Width class of the card, e.g. "max-w-md". */
  width?: string;
  /** A colour that replaces the brand colour inside the card (a sheet's accent). */
  accent?: string;
  /** Whether a click on the backdrop closes it (not for forms a stray click must not throw away). */
  closeOnBackdrop?: boolean;
  children: ReactNode;
}

/**
 * A centred card over a dimmed, blurred backdrop; a click on the backdrop or Escape closes it. The card
 * takes the focus when it opens, keeps Tab inside and gives the focus back when it closes.
 */
export function DialogShell({ open, onClose, label, width = "max-w-md", accent, closeOnBackdrop = true, children }: DialogShellProps) {
  const card = useRef<HTMLDivElement>(null);
  useFocusTrap(open, card, onClose);
  return (
    <AnimatePresence>
      {open && (
        <motion.div
          data-testid="dialog-backdrop"
          className="fixed inset-0 z-[100] flex items-center justify-center bg-black/60 p-4 backdrop-blur-sm"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
          exit={{ opacity: 0 }}
          transition={{ duration: 0.15 }}
          onMouseDown={(event) => {
            if (closeOnBackdrop && event.target === event.currentTarget) onClose();
          }}
        >
          <motion.div
            ref={card}
            role="dialog"
            tabIndex={-1}
            aria-modal="true"
            aria-label={label}
            style={accent === undefined ? undefined : ({ "--brand": accent } as CSSProperties)}
            className={cn(
              "glass-panel relative max-h-[90vh] w-full overflow-y-auto rounded-3xl bg-surface/95",
              width,
            )}
            initial={{ opacity: 0, scale: 0.95, y: 10 }}
            animate={{ opacity: 1, scale: 1, y: 0 }}
            exit={{ opacity: 0, scale: 0.95, y: 10 }}
            transition={{ duration: 0.2, ease: "easeOut" }}
          >
            {children}
          </motion.div>
        </motion.div>
      )}
    </AnimatePresence>
  );
}

export function CloseButton({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
      aria-label="Cerrar"
      onClick={onClick}
      className="rounded-xl p-2 text-white/50 transition-colors hover:bg-white/10 hover:text-white"
    >
      <X size={18} aria-hidden />
    </button>
  );
}

interface DialogFooterProps {
  onCancel: () => void;
  onConfirm: () => void;
  confirmText: string;
  cancelText?: string;
  /** Colour of the confirm button; the brand's unless a dialog's kind asks for another. */
  confirmTone?: string;
  /** Stays in view at the bottom of a dialog long enough to scroll. */
  sticky?: boolean;
}

/** Cancel and confirm at the right, under a dialog's content. */
export function DialogFooter({
  onCancel,
  onConfirm,
  confirmText,
  cancelText = "Cancelar",
  confirmTone = "bg-brand hover:brightness-110",
  sticky = false,
}: DialogFooterProps) {
  return (
    <div
      className={cn(
        "flex justify-end gap-3 border-t border-white/5 px-6 py-4",
        sticky ? "sticky bottom-0 z-20 bg-surface" : "bg-black/20",
      )}
    >
      <button
        type="button"
        data-autofocus
        onClick={onCancel}
        className="rounded-xl px-5 py-2.5 text-sm font-semibold text-white/60 transition-colors hover:bg-white/5 hover:text-white"
      >
        {cancelText}
      </button>
      <button
        type="button"
        onClick={onConfirm}
        className={cn("rounded-xl px-5 py-2.5 text-sm font-bold text-white shadow-lg transition", confirmTone)}
      >
        {confirmText}
      </button>
    </div>
  );
}

interface DialogHeaderProps {
  Icon: ComponentType<{ size?: number }>;
  /** Colours of the symbol's tile; the brand's by default. */
  tone?: string;
  title: string;
  /** A short line in capitals under the title. */
  caption?: string;
  /** A sentence under the title. */
  description?: string;
  onClose: () => void;
  className?: string;
}

/** The symbol in its tile, the title with what goes under it, and the close button. */
export function DialogHeader({
  Icon,
  tone = "bg-brand/15 text-brand",
  title,
  caption,
  description,
  onClose,
  className,
}: DialogHeaderProps) {
  return (
    <div className={cn("flex items-start gap-4 p-6 pb-4", className)}>
      <span aria-hidden className={cn("flex h-12 w-12 shrink-0 items-center justify-center rounded-2xl", tone)}>
        <Icon size={22} />
      </span>
      <div className="min-w-0 flex-1">
        <h2 className="text-xl font-bold text-white">{title}</h2>
        {caption && <p className="mt-1 text-xs font-semibold uppercase tracking-wider text-white/40">{caption}</p>}
        {description && <p className="mt-1 text-sm text-white/50">{description}</p>}
      </div>
      <CloseButton onClick={onClose} />
    </div>
  );
}
