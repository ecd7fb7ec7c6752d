import { Target } from "lucide-react";
import { cn } from "../cn";
import { GOAL_PRESETS, isPresetSelected, parseDailyGoal } from "./dialogRules";
import { DialogFooter, DialogHeader, DialogShell } from "./DialogShell";
import { useOpeningText } from "./useOpeningText";

interface DailyGoalDialogProps {
  open: boolean;
  currentGoal: number;
  onSave: (goal: number) => void;
  onClose: () => void;
}

export function DailyGoalDialog({ open, currentGoal, onSave, onClose }: DailyGoalDialogProps) {
  const { text, setText, input } = useOpeningText(open, String(currentGoal));

  const save = () => {
    const goal = parseDailyGoal(text);
    if (goal === null) return;
    onSave(goal);
    onClose();
  };

  return (
    <DialogShell open={open} onClose={onClose} label="Meta Diaria">
      <DialogHeader Icon={Target} title="Meta Diaria" caption="Desafía tu pluma" onClose={onClose} className="pb-2" />
      <div className="space-y-5 px-6 py-4 text-center">
        <div>
          <p className="text-base text-white/80">¿Cuántas palabras planeas conquistar hoy? </p>
          <p className="mt-1 text-sm text-white/40">Mantén viva tu racha y alcanza la gloria literaria.</p>
        </div>
        <input
          ref={input}
          type="text"
          inputMode="numeric"
          aria-label="Meta diaria de palabras"
          value={text}
          onChange={(event) => setText(event.target.value)}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              save();
            }
          }}
          className="w-full rounded-2xl border border-white/10 bg-black/30 px-4 py-4 text-center text-5xl font-bold text-white outline-none transition focus:border-brand"
        />
        <div className="grid grid-cols-4 gap-2">
          {GOAL_PRESETS.map((preset) => {
            const selected = isPresetSelected(text, preset);
            return (
              <button
                key={preset}
                type="button"
                aria-pressed={selected}
                onClick={() => setText(String(preset))}
                className={cn(
                  "rounded-xl border px-2 py-2 text-xs font-semibold transition",
                  selected
                    ? "border-brand bg-brand text-white"
                    : "border-white/10 bg-white/5 text-white/60 hover:bg-white/10 hover:text-white",
                )}
              >
                {preset} palabras
              </button>
            );
          })}
        </div>
      </div>
      <DialogFooter onCancel={onClose} onConfirm={save} confirmText="Establecer Meta" />
    </DialogShell>
  );
}
