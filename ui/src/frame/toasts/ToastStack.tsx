import { AnimatePresence, motion } from "motion/react";
import { useEffect } from "react";
import { cn } from "../cn";
import { TOAST_LOOK } from "../kindLook";
import type { Toast } from "./toastRules";

interface ToastStackProps {
  toasts: readonly Toast[];
  onExpire: (id: string) => void;
}

/** Toasts in a column centred at the top, above every dialog; they ignore the pointer. */
export function ToastStack({ toasts, onExpire }: ToastStackProps) {
  return (
    <div
      aria-live="polite"
      className="pointer-events-none fixed inset-x-0 top-8 z-[200] flex flex-col items-center gap-3"
    >
      <AnimatePresence initial={false}>
        {toasts.map((toast) => (
          <ToastCard key={toast.id} toast={toast} onExpire={onExpire} />
        ))}
      </AnimatePresence>
    </div>
  );
}

function ToastCard({ toast, onExpire }: { toast: Toast; onExpire: (id: string) => void }) {
  useEffect(() => {
    const timer = window.setTimeout(() => onExpire(toast.id), toast.duration);
    return () => window.clearTimeout(timer);
  }, [toast.id, toast.duration, onExpire]);

  const look = TOAST_LOOK[toast.type];
  return (
    <motion.div
      role="status"
      data-toast-type={toast.type}
      layout
      initial={{ opacity: 0, y: -20 }}
      animate={{ opacity: 1, y: 0 }}
      exit={{ opacity: 0, y: -20 }}
      transition={{ duration: 0.2, ease: "easeOut" }}
      className={cn(
        "flex min-w-[300px] items-center gap-3 rounded-2xl border bg-black/60 px-4 py-3 shadow-2xl backdrop-blur-xl",
        look.border,
      )}
    >
      <span className={cn("flex h-8 w-8 shrink-0 items-center justify-center rounded-lg", look.fill, look.text)}>
        <look.Icon size={16} aria-hidden />
      </span>
      <p className="text-sm font-bold text-white">{toast.message}</p>
    </motion.div>
  );
}
