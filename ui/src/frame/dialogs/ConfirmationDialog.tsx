import { Archive, Check, Trash2, TriangleAlert, type LucideIcon } from "lucide-react";
import { DialogFooter, DialogHeader, DialogShell } from "./DialogShell";

export type ConfirmationKind = "danger" | "warning" | "success" | "info";

export interface ConfirmationOptions {
  title: string;
  message: string;
  confirmText?: string;
  cancelText?: string;
  /** "danger" when not given; "info" has the neutral brand look. */
  type?: ConfirmationKind;
  onConfirm: () => void;
}

interface KindStyle {
  Icon: LucideIcon;
  symbol: string;
  button: string;
}

const KIND_STYLES: Record<ConfirmationKind, KindStyle> = {
  danger: { Icon: Trash2, symbol: "bg-red-500/15 text-red-400", button: "bg-red-500 hover:bg-red-600" },
  warning: { Icon: TriangleAlert, symbol: "bg-amber-500/15 text-amber-400", button: "bg-amber-500 hover:bg-amber-600" },
  success: { Icon: Check, symbol: "bg-emerald-500/15 text-emerald-400", button: "bg-emerald-500 hover:bg-emerald-600" },
  info: { Icon: Archive, symbol: "bg-brand/15 text-brand", button: "bg-brand hover:brightness-110" },
};

export function confirmationStyle(type: ConfirmationKind | undefined): KindStyle & { kind: ConfirmationKind } {
  const kind = type ?? "danger";
  return { kind, ...KIND_STYLES[kind] };
}

interface ConfirmationDialogProps {
  open: boolean;
  options: ConfirmationOptions | null;
  onClose: () => void;
}

export function ConfirmationDialog({ open, options, onClose }: ConfirmationDialogProps) {
  const style = confirmationStyle(options?.type);
  const confirm = () => {
    options?.onConfirm();
    onClose();
  };
  return (
    <DialogShell open={open && options !== null} onClose={onClose} label={options?.title ?? ""}>
      <div data-kind={style.kind}>
        <DialogHeader
          Icon={style.Icon}
          tone={style.symbol}
          title={options?.title ?? ""}
          caption="Confirmación Requerida"
          onClose={onClose}
        />
        <p className="whitespace-pre-line px-6 pb-6 text-sm leading-relaxed text-white/70">{options?.message}</p>
        <DialogFooter
          onCancel={onClose}
          onConfirm={confirm}
          cancelText={options?.cancelText}
          confirmText={options?.confirmText ?? "Confirmar"}
          confirmTone={style.button}
        />
      </div>
    </DialogShell>
  );
}
