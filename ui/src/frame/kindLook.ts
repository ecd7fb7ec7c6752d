// Symbols and colours of the message kinds shared by notifications, toasts and dialogs.
import { CircleAlert, CircleCheck, Info, TriangleAlert, type LucideIcon } from "lucide-react";

export type MessageKind = "info" | "warning" | "success" | "error";

export interface KindLook {
  Icon: LucideIcon;
  /** Text colour of the symbol. */
  text: string;
  /** A faint fill of the same colour, for the symbol's box. */
  fill: string;
  /** A solid fill, for dots and stripes. */
  solid: string;
}

export const NOTIFICATION_LOOK: Record<MessageKind, KindLook> = {
  info: { Icon: Info, text: "text-blue-400", fill: "bg-blue-500/15", solid: "bg-blue-500" },
  warning: { Icon: TriangleAlert, text: "text-amber-400", fill: "bg-amber-500/15", solid: "bg-amber-500" },
  success: { Icon: CircleCheck, text: "text-emerald-400", fill: "bg-emerald-500/15", solid: "bg-emerald-500" },
  error: { Icon: CircleAlert, text: "text-rose-400", fill: "bg-rose-500/15", solid: "bg-rose-500" },
};

export const TOAST_LOOK: Record<MessageKind, KindLook & { border: string }> = {
  success: { ...NOTIFICATION_LOOK.success, border: "border-emerald-500/40" },
  error: { Icon: CircleAlert, text: "text-red-400", fill: "bg-red-500/15", solid: "bg-red-500", border: "border-red-500/40" },
  warning: { ...NOTIFICATION_LOOK.warning, border: "border-amber-500/40" },
  info: { ...NOTIFICATION_LOOK.info, border: "border-blue-500/40" },
};
