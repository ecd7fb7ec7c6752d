import { Pencil } from "lucide-react";
import type { ComponentType, KeyboardEvent } from "react";
import { cn } from "../cn";
import { CONNECTION_COLORS } from "./dialogRules";
import { DialogFooter, DialogHeader, DialogShell } from "./DialogShell";
import { useOpeningText } from "./useOpeningText";

export interface PromptOptions {
  title: string;
  description?: string;
  placeholder?: string;
  defaultValue?: string;
  confirmText?: string;
  cancelText?: string;
  /** The symbol beside the title; a pencil by default. */
  icon?: ComponentType<{ className?: string; size?: number }>;
  showColorOptions?: boolean;
  /** The opener's accent colour for the dialog (a sheet's), instead of the theme's. */
  accent?: string;
  onConfirm: (text: string) => void;
  onConfirmWithColor?: (text: string, color: string) => void;
}

interface PromptDialogProps {
  open: boolean;
  options: PromptOptions | null;
  /** The chosen connection colour; kept by the owner so it lasts from one opening to the next. */
  color: string;
  onColorChange: (color: string) => void;
  onClose: () => void;
}

export function PromptDialog({ open, options, color, onColorChange, onClose }: PromptDialogProps) {
  const isOpen = open && options !== null;
  const { text, setText, input } = useOpeningText(isOpen, options?.defaultValue ?? "");

  const confirm = () => {
    if (options === null) return;
    if (options.onConfirmWithColor) options.onConfirmWithColor(text, color);
    else options.onConfirm(text);
    onClose();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      confirm();
    }
  };

  return (
    <DialogShell open={isOpen} onClose={onClose} label={options?.title ?? ""} accent={options?.accent}>
      <DialogHeader
        Icon={options?.icon ?? Pencil}
        title={options?.title ?? ""}
        description={options?.description}
        onClose={onClose}
      />
      <div className="space-y-5 px-6 pb-6">
        <input
          ref={input}
          type="text"
          value={text}
          placeholder={options?.placeholder ?? ""}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={onKeyDown}
          className="w-full rounded-xl border border-white/10 bg-black/30 px-4 py-3 text-white outline-none transition focus:border-brand placeholder:text-white/30"
        />
        {options?.showColorOptions && (
          <div>
            <p className="mb-3 text-xs font-semibold uppercase tracking-wider text-white/40">Color de la conexión</p>
            <div className="flex flex-wrap gap-3" role="radiogroup" aria-label="Color de la conexión">
              {CONNECTION_COLORS.map((swatch) => (
                <button
                  key={swatch}
                  type="button"
                  role="radio"
                  aria-checked={swatch === color}
                  aria-label={swatch}
                  onClick={() => onColorChange(swatch)}
                  style={{ backgroundColor: swatch }}
                  className={cn(
                    "h-8 w-8 rounded-full transition-transform hover:scale-110",
                    swatch === color && "ring-2 ring-white ring-offset-2 ring-offset-black/50",
                  )}
                />
              ))}
            </div>
          </div>
        )}
      </div>
      <DialogFooter
        onCancel={onClose}
        onConfirm={confirm}
        cancelText={options?.cancelText}
        confirmText={options?.confirmText ?? "Confirmar"}
      />
    </DialogShell>
  );
}
