// How a chapter card looks: its arc colour and tints, its tension dots, its arc name.
import type { Chapter } from "@/data/records";
import { DEFAULT_COLOR } from "./boardRules";

export interface CardLook {
  color: string;
  /** The arc colour at alpha 0x15 and 0x30, for the number's square. */
  fill: string;
  border: string;
  tension: number;
  /** Dot k (1 to 5) is lit when tension / 2 ≥ k. */
  litDots: boolean[];
  arc: string;
}

export function cardLook(chapter: Pick<Chapter, "plotting_color" | "tension_level" | "arc_name">): CardLook {
  const color = chapter.plotting_color || DEFAULT_COLOR;
  const tension = Number(chapter.tension_level) || 1;
  return {
    color,
    fill: `${color}15`,
    border: `${color}30`,
    tension,
    litDots: [1, 2, 3, 4, 5].map((k) => tension / 2 >= k),
    arc: chapter.arc_name || "Historia",
  };
}
