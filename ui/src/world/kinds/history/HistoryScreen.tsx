// "Cronología e Historia": the header, the view switch, the consistency panel, the search and the
// timeline (vertical or in lanes), and the event dialog.
import { ArrowLeft, Columns3, Plus, Rows3, Search } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import type { Draft } from "@/data/records";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { cn } from "@/frame/cn";
import { Loading } from "@/frame/states/Loading";
import type { CategoryProps } from "../../shared";
import { askedEvent, displayedEvents, INITIAL_LANES, TEXTS, toggledLanes, type LaneId } from "./chronologyRules";
import { ConsistencyPanel } from "./ConsistencyPanel";
import { LaneView } from "./LaneView";
import { TimelineEventDialog } from "./TimelineEventDialog";
import { useChronology } from "./useChronology";
import { VerticalTimeline } from "./VerticalTimeline";

type View = "vertical" | "lanes";

export function HistoryScreen(category: CategoryProps) {
  const { events, issues, save, askDelete } = useChronology(category);
  const [view, setView] = useState<View>("vertical");
  const [lanesOn, setLanesOn] = useState<readonly LaneId[]>(INITIAL_LANES);
  const [search, setSearch] = useState("");
  const [open, setOpen] = useState(false);
  const [editing, setEditing] = useState<Draft<TimelineEvent>>({});
  const [selectedId, setSelectedId] = useState<number | null>(null);

  const shown = useMemo(() => displayedEvents(events ?? [], search), [events, search]);

  const openDialog = (event: Draft<TimelineEvent>) => {
    setEditing(event);
    setOpen(true);
  };
  // A search result's event opens once, when the chronology first holds it, and stays marked in the line.
  const openedAsked = useRef(false);
  useEffect(() => {
    if (openedAsked.current || category.openRowId == null || events === null) return;
    openedAsked.current = true;
    const event = askedEvent(events, category.openRowId);
    if (event === null) return;
    setSelectedId(Number(event.id));
    openDialog(event);
  }, [events, category.openRowId]);
  const saveFromDialog = async (event: Draft<TimelineEvent>) => {
    if (await save(event)) setOpen(false);
  };

  return (
    <div className="mx-auto max-w-6xl space-y-8">
      <header className="flex flex-wrap items-center justify-between gap-4">
        <div className="flex items-center gap-4">
          <button type="button" aria-label="Volver al hub" onClick={category.onBack} className="rounded-xl border border-white/10 p-3 text-white/60 transition hover:bg-white/5 hover:text-white">
            <ArrowLeft size={18} aria-hidden />
          </button>
          <div>
            <h1 className="text-4xl font-bold text-white">{TEXTS.heading}</h1>
            <p className="mt-1 text-white/50">{TEXTS.line}</p>
          </div>
        </div>
        <button type="button" onClick={() => openDialog({ novel_id: category.novelId })} className="flex items-center gap-2 rounded-xl bg-brand px-5 py-3 text-sm font-bold text-white shadow-lg transition hover:brightness-110">
          <Plus size={18} aria-hidden />
          {TEXTS.newButton}
        </button>
      </header>

      <div className="flex flex-wrap items-center gap-4">
        <div role="group" aria-label="Vista" className="glass-panel flex rounded-2xl p-1">
          <ViewButton on={view === "vertical"} onClick={() => setView("vertical")} icon={<Rows3 size={14} aria-hidden />} label="Vista Vertical" />
          <ViewButton on={view === "lanes"} onClick={() => setView("lanes")} icon={<Columns3 size={14} aria-hidden />} label="Multicarril (Beta)" />
        </div>
        <label className="glass-panel flex min-w-[16rem] flex-1 items-center gap-3 rounded-2xl px-4">
          <Search size={16} className="text-white/40" aria-hidden />
          <input
            type="search"
            aria-label={TEXTS.search}
            placeholder={TEXTS.search}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            className="w-full bg-transparent py-3 text-sm text-white outline-none placeholder:text-white/30"
          />
        </label>
      </div>

      <ConsistencyPanel issues={issues} />

      {events === null ? (
        <Loading />
      ) : view === "vertical" ? (
        <VerticalTimeline events={shown} selectedId={selectedId} onOpen={openDialog} onDelete={askDelete} />
      ) : (
        <LaneView events={shown} lanesOn={lanesOn} onToggle={(lane) => setLanesOn((on) => toggledLanes(on, lane))} onOpen={openDialog} />
      )}

      <TimelineEventDialog
        isOpen={open}
        event={editing}
        onClose={() => setOpen(false)}
        onSave={saveFromDialog}
        allNovels={category.allNovels}
        allCharacters={category.lists.characters}
        allLocations={category.lists.locations}
        allFactions={category.lists.factions}
      />
    </div>
  );
}

function ViewButton({ on, onClick, icon, label }: { on: boolean; onClick: () => void; icon: React.ReactNode; label: string }) {
  return (
    <button
      type="button"
      aria-pressed={on}
      onClick={onClick}
      className={cn("flex items-center gap-2 rounded-xl px-4 py-2 text-xs font-bold transition", on ? "bg-brand text-white shadow" : "text-white/50 hover:text-white")}
    >
      {icon}
      {label}
    </button>
  );
}
