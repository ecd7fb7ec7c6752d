import { AlertCircle, CheckCircle2, X } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { cn } from "@/frame/cn";
import type { SettingsMessage } from "./useSettingsPage";

/** The page's own message: bottom centre, green or red, gone after five seconds. */
export function SettingsMessageBox({ message, onClose }: { message: SettingsMessage | null; onClose: () => void }) {
  return (
    <AnimatePresence>
      {message !== null && (
        <motion.div
          key={message.text}
          role={message.kind === "error" ? "alert" : "status"}
          initial={{ opacity: 0, y: 16 }}
          animate={{ opacity: 1, y: 0 }}
          exit={{ opacity: 0, y: 16 }}
          className={cn(
            "fixed bottom-8 left-1/2 z-50 flex -translate-x-1/2 items-center gap-3 rounded-xl border px-5 py-3 text-sm shadow-xl backdrop-blur",
            message.kind === "success" ? "border-emerald-500/40 bg-emerald-500/15 text-emerald-200" : "border-red-500/40 bg-red-500/15 text-red-200",
          )}
        >
          {message.kind === "success" ? <CheckCircle2 className="h-5 w-5" /> : <AlertCircle className="h-5 w-5" />}
          <span>{message.text}</span>
          <button type="button" aria-label="Cerrar mensaje" onClick={onClose} className="opacity-70 hover:opacity-100">
            <X className="h-4 w-4" />
          </button>
        </motion.div>
      )}
    </AnimatePresence>
  );
}
