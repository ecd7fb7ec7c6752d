// "Vista Vertical": one central line, an entry per event on alternating sides; eras are bands across it.
import { History, Star, Trash2 } from "lucide-react";
import { useEffect, useRef } from "react";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { cn } from "@/frame/cn";
import { CRITICAL, isEra, significanceOf, TEXTS } from "./chronologyRules";
import { dateOr, LinkLetters, TypeSymbol } from "./eventLook";

interface Props {
  events: readonly TimelineEvent[];
  /** The event opened from a search result: marked, and brought into view once. */
  selectedId?: number | null;
  onOpen: (event: TimelineEvent) => void;
  onDelete: (event: TimelineEvent) => void;
}

// Entries far out of view skip their layout and painting (long chronologies stay light).
const OFFSCREEN = "[content-visibility:auto] [contain-intrinsic-size:auto_11rem]";

/** Centres the selected entry when it becomes selected (or first drawn so). */
function useBroughtIntoView(selected: boolean) {
  const ref = useRef<HTMLLIElement>(null);
  useEffect(() => {
    if (selected) ref.current?.scrollIntoView({ block: "center" });
  }, [selected]);
  return ref;
}

const SELECTED = "rounded-3xl outline outline-2 outline-offset-4 outline-brand";

export function VerticalTimeline({ events, selectedId = null, onOpen, onDelete }: Props) {
  if (events.length === 0) {
    return (
      <div className="flex flex-col items-center gap-3 py-20 text-white/40">
        <History size={40} aria-hidden />
        <p>{TEXTS.empty}</p>
      </div>
    );
  }
  return (
    <ol className="relative space-y-8 py-4" aria-label="Línea temporal" data-testid="vertical-timeline">
      <span aria-hidden className="absolute bottom-0 left-1/2 top-0 w-px -translate-x-1/2 bg-gradient-to-b from-brand/0 via-brand/40 to-brand/0" />
      {events.map((event, index) =>
        isEra(event) ? (
          <EraBand key={event.id} event={event} selected={Number(event.id) === selectedId} onOpen={onOpen} />
        ) : (
          <EventEntry key={event.id} event={event} left={index % 2 === 0} selected={Number(event.id) === selectedId} onOpen={onOpen} onDelete={onDelete} />
        ),
      )}
    </ol>
  );
}

function EraBand({ event, selected, onOpen }: { event: TimelineEvent; selected: boolean; onOpen: (event: TimelineEvent) => void }) {
  const ref = useBroughtIntoView(selected);
  return (
    <li ref={ref} className={cn("relative", OFFSCREEN, selected && SELECTED)} data-testid="era-band" aria-label={event.title} aria-current={selected || undefined}>
      <div className="flex flex-wrap items-center gap-4 rounded-3xl border border-brand/30 bg-gradient-to-r from-brand/20 via-brand/10 to-brand/20 px-6 py-5 backdrop-blur">
        <History size={22} className="text-brand" aria-hidden />
        <div className="min-w-0 flex-1">
          <p className="font-display text-xl font-bold text-white">{event.title}</p>
          <p className="text-xs font-bold uppercase tracking-[0.2em] text-brand/80">{dateOr(event, TEXTS.eraStart)}</p>
        </div>
        <button type="button" onClick={() => onOpen(event)} className="rounded-xl border border-brand/40 px-4 py-2 text-xs font-bold uppercase tracking-wider text-brand hover:bg-brand/20">
          Editar Definición de Era
        </button>
      </div>
    </li>
  );
}

interface EntryProps {
  event: TimelineEvent;
  left: boolean;
  selected: boolean;
  onOpen: (event: TimelineEvent) => void;
  onDelete: (event: TimelineEvent) => void;
}

function EventEntry({ event, left, selected, onOpen, onDelete }: EntryProps) {
  const ref = useBroughtIntoView(selected);
  const significance = significanceOf(event);
  const critical = significance === CRITICAL;
  return (
    <li
      ref={ref}
      className={cn("relative grid grid-cols-[1fr_3rem_1fr] items-start pt-3", OFFSCREEN)}
      data-testid="timeline-entry"
      aria-label={event.title}
      aria-current={selected || undefined}
    >
      <div className={cn(left ? "col-start-1" : "col-start-3", "row-start-1")}>
        <article
          role="button"
          tabIndex={0}
          onClick={() => onOpen(event)}
          onKeyDown={(key) => {
            if (key.key === "Enter" || key.key === " ") {
              key.preventDefault();
              onOpen(event);
            }
          }}
          className={cn(
            "group relative cursor-pointer rounded-2xl border bg-white/[0.03] p-5 text-left transition hover:-translate-y-0.5 hover:bg-white/[0.06]",
            critical ? "border-amber-400/40" : "border-white/10",
            selected && "border-brand bg-brand/10 ring-2 ring-brand",
          )}
        >
          {critical && (
            <span className="absolute -top-2.5 right-4 flex items-center gap-1 rounded-full bg-amber-400 px-2 py-0.5 text-[10px] font-bold uppercase text-black">
              <Star size={10} aria-hidden />
              {CRITICAL}
            </span>
          )}
          <div className="mb-2 flex items-center gap-2 text-[11px] font-bold uppercase tracking-wider text-brand">
            <TypeSymbol type={event.type} size={14} />
            {event.type || "Evento Histórico"}
          </div>
          <h3 className="font-display text-lg font-bold text-white">{event.title}</h3>
          <p className="mt-1 line-clamp-3 text-sm text-white/60">{event.description || TEXTS.noDescription}</p>
          <div className="mt-3 flex items-center justify-between gap-3">
            <LinkLetters event={event} />
            <span className="text-[10px] font-bold uppercase tracking-wider text-white/40">{significance}</span>
            <button
              type="button"
              aria-label={`Eliminar ${event.title}`}
              onClick={(click) => {
                click.stopPropagation();
                onDelete(event);
              }}
              className="rounded-lg p-1.5 text-white/30 opacity-60 transition hover:bg-red-500/20 hover:text-red-400 group-hover:opacity-100"
            >
              <Trash2 size={14} aria-hidden />
            </button>
          </div>
        </article>
      </div>
      <div className="col-start-2 row-start-1 flex flex-col items-center pt-5">
        <span aria-hidden className={cn("rounded-full ring-4 ring-background", critical ? "h-5 w-5 bg-amber-400" : "h-3 w-3 bg-purple-500")} />
      </div>
      <p className={cn("row-start-1 pt-4 text-xs font-bold uppercase tracking-wider text-white/50", left ? "col-start-3 text-left" : "col-start-1 text-right")}>
        {dateOr(event, TEXTS.noDate)}
      </p>
    </li>
  );
}
