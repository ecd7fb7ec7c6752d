// "Multicarril (Beta)": the lanes switched on, side by side, each with the displayed events its rule keeps.
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { cn } from "@/frame/cn";
import { laneEvents, LANES, TEXTS, type LaneId } from "./chronologyRules";
import { dateOr, LinkDots, TypeSymbol } from "./eventLook";

interface Props {
  events: readonly TimelineEvent[];
  lanesOn: readonly LaneId[];
  onToggle: (lane: LaneId) => void;
  onOpen: (event: TimelineEvent) => void;
}

export function LaneView({ events, lanesOn, onToggle, onOpen }: Props) {
  return (
    <div className="space-y-4">
      <div className="flex flex-wrap items-center gap-2" role="group" aria-label="Carriles">
        <span className="mr-1 text-xs font-bold uppercase tracking-wider text-white/50">Carriles:</span>
        {LANES.map((lane) => {
          const on = lanesOn.includes(lane.id);
          return (
            <button
              key={lane.id}
              type="button"
              aria-pressed={on}
              onClick={() => onToggle(lane.id)}
              className={cn(
                "rounded-full border px-3 py-1 text-xs font-bold transition",
                on ? "border-brand bg-brand/20 text-white" : "border-white/10 text-white/50 hover:text-white",
              )}
            >
              {lane.label}
            </button>
          );
        })}
      </div>
      <div className="flex gap-4 overflow-x-auto pb-4" data-testid="lanes">
        {lanesOn.map((id) => {
          const lane = LANES.find((candidate) => candidate.id === id)!;
          return (
            <section key={id} aria-label={lane.label} data-testid="lane" className="w-72 shrink-0 rounded-3xl border border-white/10 bg-white/[0.02] p-3">
              <h3 className="mb-3 px-2 text-xs font-bold uppercase tracking-[0.2em] text-brand">{lane.label}</h3>
              <ul className="space-y-3">
                {laneEvents(events, id).map((event) => (
                  <li key={event.id} className="[content-visibility:auto] [contain-intrinsic-size:auto_8rem]">
                    <button type="button" onClick={() => onOpen(event)} aria-label={event.title} data-testid="lane-card" className="w-full rounded-2xl border border-white/10 bg-black/20 p-4 text-left transition hover:bg-white/[0.05]">
                      <div className="mb-1 flex items-center justify-between gap-2 text-[10px] font-bold uppercase tracking-wider">
                        <span className="text-white/50">{dateOr(event, TEXTS.noDate)}</span>
                        <span className="flex items-center gap-1 text-brand">
                          <TypeSymbol type={event.type} size={12} />
                          {event.type || "Evento Histórico"}
                        </span>
                      </div>
                      <p className="font-semibold text-white">{event.title}</p>
                      {typeof event.description === "string" && event.description !== "" && <p className="mt-1 line-clamp-2 text-xs text-white/50">{event.description}</p>}
                      <div className="mt-2">
                        <LinkDots event={event} />
                      </div>
                    </button>
                  </li>
                ))}
              </ul>
            </section>
          );
        })}
      </div>
    </div>
  );
}
