// The list screen of every encyclopedia kind: header with back arrow and "new", search, statistics, a
// windowed grid of the kind's cards, the empty line, and the sheet for one entity.
import { ArrowLeft, Plus, Search } from "lucide-react";
import { useDeferredValue, useEffect, useMemo, useRef, useState } from "react";
import { WindowedGrid } from "@/frame/lists/WindowedGrid";
import { Loading } from "@/frame/states/Loading";
import { EntitySheet } from "./EntitySheet";
import type { Obj } from "./sheetRules";
import type { CategoryProps, EntityRow, WorldKind } from "./types";
import { useKindList } from "./useKindList";

const BREAKPOINTS = [
  [1280, 3],
  [768, 2],
] as const;

export function KindListScreen<Row extends EntityRow, Meta extends Obj>({ kind, category }: { kind: WorldKind<Row, Meta>; category: CategoryProps }) {
  const { rows, save, askDelete } = useKindList(kind, category);
  const [search, setSearch] = useState("");
  const [open, setOpen] = useState(false);
  const [editing, setEditing] = useState<Row | null>(null);
  // The sheet opens again on the tab last used while this screen stays shown.
  const [tab, setTab] = useState(kind.sheet.tabs[0]?.id ?? "");
  const { texts, Card } = kind;

  const loaded = useMemo(() => rows ?? [], [rows]);
  // The field follows every keystroke at once; the grid follows when it can.
  const filter = useDeferredValue(search);
  const shown = useMemo(() => loaded.filter((row) => kind.search(row, filter)), [loaded, filter, kind]);
  const stats = useMemo(() => kind.stats?.(loaded) ?? [], [loaded, kind]);

  const openSheet = (row: Row) => {
    setEditing(row);
    setOpen(true);
  };
  const openNew = () => openSheet({ ...kind.newRow, novel_id: category.novelId } as Row);
  // A search result's entity opens once, when the list first holds it.
  const openedAsked = useRef(false);
  useEffect(() => {
    if (openedAsked.current || category.openRowId == null || rows === null) return;
    openedAsked.current = true;
    const row = rows.find((candidate) => Number(candidate.id) === category.openRowId);
    if (row !== undefined) openSheet(row);
  }, [rows, category.openRowId]);
  const saveFromSheet = async (record: Row) => {
    if (await save(record)) setOpen(false);
  };
  const Symbol = kind.symbol;

  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <header className="flex flex-wrap items-center justify-between gap-4">
        <div className="flex items-center gap-4">
          <button
            type="button"
            aria-label="Volver al hub"
            onClick={category.onBack}
            className="rounded-xl border border-white/10 p-3 text-white/60 transition hover:bg-white/5 hover:text-white"
          >
            <ArrowLeft size={18} aria-hidden />
          </button>
          <div>
            <h1 className="text-4xl font-bold text-white">{texts.heading}</h1>
            <p className="mt-1 text-white/50">{texts.line}</p>
          </div>
        </div>
        <button
          type="button"
          onClick={openNew}
          className="flex items-center gap-2 rounded-xl bg-brand px-5 py-3 text-sm font-bold text-white shadow-lg transition hover:brightness-110"
        >
          <Plus size={18} aria-hidden />
          {texts.newButton}
        </button>
      </header>

      <div className="flex flex-wrap items-stretch gap-4">
        <label className="glass-panel flex min-w-[16rem] flex-1 items-center gap-3 rounded-2xl px-4">
          <Search size={16} className="text-white/40" aria-hidden />
          <input
            type="search"
            aria-label={texts.searchPlaceholder}
            placeholder={texts.searchPlaceholder}
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            className="w-full bg-transparent py-3 text-sm text-white outline-none placeholder:text-white/30"
          />
        </label>
        {stats.length > 0 && (
          <dl className="glass-panel flex items-center gap-6 rounded-2xl px-5 py-2" aria-label="Estadísticas">
            {stats.map((stat) => (
              <div key={stat.label} className="text-center">
                <dt className="text-[10px] font-bold uppercase tracking-wider text-white/40">{stat.label}</dt>
                <dd className="text-lg font-bold text-white">{stat.value}</dd>
              </div>
            ))}
          </dl>
        )}
      </div>

      {rows === null ? (
        <Loading />
      ) : shown.length === 0 ? (
        <div className="flex flex-col items-center gap-3 py-20 text-white/40">
          <Symbol size={40} aria-hidden />
          <p>{texts.empty}</p>
        </div>
      ) : (
        <WindowedGrid
          items={shown}
          breakpoints={BREAKPOINTS}
          estimatedRowHeight={360}
          itemKey={(row) => row.id}
          data-testid="entity-grid"
          entryCount={loaded.length}
          renderItem={(row) => (
            <Card row={row} listRows={loaded} category={category} onOpen={() => openSheet(row)} onDelete={() => askDelete(row)} />
          )}
        />
      )}

      <EntitySheet
        kind={kind}
        row={editing}
        open={open}
        tab={tab}
        onTabChange={setTab}
        onClose={() => setOpen(false)}
        onSave={saveFromSheet}
        category={category}
        listRows={loaded}
      />
    </div>
  );
}
