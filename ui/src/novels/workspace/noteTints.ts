import type { NoteTint } from "./quickNoteRules";

/** How each tint looks: the card, the icon tile and the dot of the form. */
export const TINT_LOOK: Record<NoteTint, { card: string; tile: string; dot: string }> = {
  yellow: { card: "border-amber-400/20 bg-amber-400/[0.07]", tile: "bg-amber-400/20 text-amber-300", dot: "bg-amber-400" },
  blue: { card: "border-sky-400/20 bg-sky-400/[0.07]", tile: "bg-sky-400/20 text-sky-300", dot: "bg-sky-400" },
  green: { card: "border-emerald-400/20 bg-emerald-400/[0.07]", tile: "bg-emerald-400/20 text-emerald-300", dot: "bg-emerald-400" },
  purple: { card: "border-violet-400/20 bg-violet-400/[0.07]", tile: "bg-violet-400/20 text-violet-300", dot: "bg-violet-400" },
  red: { card: "border-rose-400/20 bg-rose-400/[0.07]", tile: "bg-rose-400/20 text-rose-300", dot: "bg-rose-400" },
};
