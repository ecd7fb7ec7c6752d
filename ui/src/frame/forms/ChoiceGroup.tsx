import { cn } from "../cn";

export interface Choice<V extends string> {
  value: V;
  /** What the button shows; the value when absent. */
  label?: string;
}

export interface ChoiceGroupProps<V extends string> {
  /** Accessible name of the group. */
  label: string;
  choices: readonly Choice<V>[];
  /** The current value; no button is highlighted when it is none of the choices. */
  value: string | null | undefined;
  onChange: (value: V) => void;
  /** Grid classes, e.g. "grid-cols-3"; buttons wrap in a row when absent. */
  layout?: string;
  className?: string;
}

/** One button per choice, the current one highlighted (roles, moral compass, arcs, relationship kinds). */
export function ChoiceGroup<V extends string>({ label, choices, value, onChange, layout, className }: ChoiceGroupProps<V>) {
  return (
    <div role="group" aria-label={label} className={cn(layout ? cn("grid gap-2", layout) : "flex flex-wrap gap-2", className)}>
      {choices.map((choice) => {
        const selected = choice.value === value;
        return (
          <button
            key={choice.value}
            type="button"
            aria-pressed={selected}
            onClick={() => onChange(choice.value)}
            className={cn(
              "rounded-xl border px-3 py-2 text-xs font-bold uppercase tracking-wider transition",
              selected
                ? "border-brand bg-brand/20 text-white shadow-[0_0_12px_rgba(59,130,246,0.25)]"
                : "border-white/10 bg-white/5 text-white/50 hover:border-white/20 hover:text-white",
            )}
          >
            {choice.label ?? choice.value}
          </button>
        );
      })}
    </div>
  );
}
