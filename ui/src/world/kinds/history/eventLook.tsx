// How an event looks: the symbol of its type and the markers of its link lists.
import { AlertTriangle, Baby, Flag, Globe, Scroll, Skull, Swords, type LucideIcon } from "lucide-react";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { cn } from "@/frame/cn";
import { linksOf } from "./chronologyRules";

const TYPE_SYMBOLS: Readonly<Record<string, LucideIcon>> = {
  Nacimiento: Baby,
  Fallecimiento: Skull,
  Batalla: Swords,
  "Tratado / Pacto": Scroll,
  Desastre: AlertTriangle,
  "Era / Período": Globe,
};

export function TypeSymbol({ type, size = 16, className }: { type: unknown; size?: number; className?: string }) {
  const Symbol = (typeof type === "string" ? TYPE_SYMBOLS[type] : undefined) ?? Flag;
  return <Symbol size={size} className={className} aria-hidden />;
}

/** The date as the world counts it, or the text for none. */
export function dateOr(event: TimelineEvent, missing: string): string {
  return typeof event.event_date === "string" && event.event_date.trim() !== "" ? event.event_date : missing;
}

const LINK_MARKS = [
  { key: "participants", letter: "P", colour: "bg-emerald-500/20 text-emerald-300", dot: "bg-emerald-400" },
  { key: "locations", letter: "L", colour: "bg-amber-500/20 text-amber-300", dot: "bg-amber-400" },
  { key: "factions", letter: "F", colour: "bg-purple-500/20 text-purple-300", dot: "bg-purple-400" },
] as const;

/** "P", "L" and "F" for each link list that is not empty (the vertical view). */
export function LinkLetters({ event }: { event: TimelineEvent }) {
  const links = linksOf(event);
  const tips = { participants: "Personajes", locations: "Ubicaciones", factions: "Facciones" } as const;
  return (
    <span className="flex gap-1">
      {LINK_MARKS.filter((mark) => links[mark.key].length > 0).map((mark) => (
        <span key={mark.key} title={tips[mark.key]} aria-label={tips[mark.key]} className={cn("flex h-5 w-5 items-center justify-center rounded text-[10px] font-bold", mark.colour)}>
          {mark.letter}
        </span>
      ))}
    </span>
  );
}

/** A coloured dot for each link list that is not empty (the lanes). */
export function LinkDots({ event }: { event: TimelineEvent }) {
  const links = linksOf(event);
  const tips = { participants: "Protagonistas", locations: "Ubicaciones", factions: "Facciones" } as const;
  return (
    <span className="flex gap-1.5">
      {(["participants", "factions", "locations"] as const).map((key) => {
        const mark = LINK_MARKS.find((candidate) => candidate.key === key)!;
        return links[key].length > 0 ? <span key={key} title={tips[key]} aria-label={tips[key]} className={cn("h-2 w-2 rounded-full", mark.dot)} /> : null;
      })}
    </span>
  );
}
