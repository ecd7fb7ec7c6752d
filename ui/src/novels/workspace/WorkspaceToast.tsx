import { AlertCircle, CheckCircle2, X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { cn } from "@/frame/cn";
import type { WorkspaceToastMessage } from "./useWorkspaceToast";

/** The workspace's own message box at the bottom right. */
export function WorkspaceToast({ toast, onClose }: { toast: WorkspaceToastMessage | null; onClose: () => void }) {
  return (
    <AnimatePresence>
      {toast !== null && (
        <motion.div
          role="status"
          data-kind={toast.kind}
          initial={{ opacity: 0, y: 20 }}
          animate={{ opacity: 1, y: 0 }}
          exit={{ opacity: 0, y: 20 }}
          className={cn(
            "fixed bottom-6 right-6 z-[60] flex w-80 items-start gap-3 rounded-2xl border p-4 shadow-2xl backdrop-blur-xl",
            toast.kind === "success" ? "border-emerald-500/30 bg-emerald-950/80" : "border-red-500/30 bg-red-950/80",
          )}
        >
          {toast.kind === "success" ? (
            <CheckCircle2 size={20} aria-hidden className="mt-0.5 shrink-0 text-emerald-400" />
          ) : (
            <AlertCircle size={20} aria-hidden className="mt-0.5 shrink-0 text-red-400" />
          )}
          <div className="min-w-0 flex-1">
            <p className={cn("text-sm font-bold", toast.kind === "success" ? "text-emerald-300" : "text-red-300")}>
              {toast.kind === "success" ? "Éxito" : "Error"}
            </p>
            <p className="mt-0.5 text-sm text-white/80">{toast.message}</p>
          </div>
          <button type="button" aria-label="Cerrar" onClick={onClose} className="rounded-lg p-1 text-white/50 hover:text-white">
            <X size={16} aria-hidden />
          </button>
        </motion.div>
      )}
    </AnimatePresence>
  );
}
