// The header's search field: results as the writer types, grouped by kind; Ctrl+K focuses it from
// anywhere it can be seen, Escape leaves it, the arrows move through the results and Enter opens one.
import { Search } from "lucide-react";
import { useEffect, useMemo, useRef, useState, type KeyboardEvent } from "react";
import { navigate } from "@/frame/router/router";
import type { SearchHit } from "@/data/stores/search";
import { ResultList, resultId } from "./ResultList";
import { groupHits, NO_RESULTS, orderedHits, SEARCH_FAILED, SEARCHING, targetOf } from "./searchRules";
import { useSearch } from "./useSearch";

/** Whether the element is on screen and not covered (a full-window view hides the header). */
function isReachable(element: HTMLElement): boolean {
  const box = element.getBoundingClientRect();
  if (box.width === 0 || box.height === 0) return false;
  const top = document.elementFromPoint(box.left + box.width / 2, box.top + box.height / 2);
  return top !== null && (top === element || element.contains(top) || top.contains(element));
}

export function HeaderSearch({ search }: { search?: (text: string) => Promise<SearchHit[]> }) {
  const { text, result, change } = useSearch(search);
  const [open, setOpen] = useState(false);
  const [activeIndex, setActiveIndex] = useState(0);
  const field = useRef<HTMLInputElement>(null);

  const hits = result.state === "done" ? result.hits : result.state === "searching" ? result.previous : [];
  const groups = useMemo(() => groupHits(hits), [hits]);
  const ordered = useMemo(() => orderedHits(groups), [groups]);
  const active = ordered[Math.min(activeIndex, ordered.length - 1)] ?? null;

  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      const input = field.current;
      if (input === null || !(event.ctrlKey || event.metaKey) || event.altKey || event.key.toLowerCase() !== "k") return;
      if (!isReachable(input)) return;
      event.preventDefault();
      input.focus();
      input.select();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const openHit = (hit: SearchHit) => {
    setOpen(false);
    navigate(targetOf(hit, text));
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Escape") {
      event.preventDefault();
      change("");
      setOpen(false);
      field.current?.blur();
    } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      if (ordered.length === 0) return;
      const step = event.key === "ArrowDown" ? 1 : -1;
      setActiveIndex((ordered.indexOf(active!) + step + ordered.length) % ordered.length);
    } else if (event.key === "Enter" && active !== null) {
      event.preventDefault();
      openHit(active);
    }
  };

  const showPanel = open && text.trim() !== "";
  return (
    <div className="relative w-full max-w-md" data-testid="header-search" data-state={result.state}>
      <Search size={18} className="pointer-events-none absolute left-4 top-1/2 -translate-y-1/2 text-white/40" aria-hidden />
      <input
        ref={field}
        type="search"
        aria-label="Buscar"
        placeholder="Buscar en tus historias..."
        role="combobox"
        aria-expanded={showPanel}
        aria-controls="search-results"
        aria-activedescendant={showPanel && active !== null ? resultId(active) : undefined}
        value={text}
        onChange={(event) => {
          change(event.target.value);
          setActiveIndex(0);
          setOpen(true);
        }}
        onFocus={() => setOpen(true)}
        onBlur={() => setOpen(false)}
        onKeyDown={onKeyDown}
        className="w-full rounded-xl border border-white/10 bg-white/5 py-2.5 pl-11 pr-16 text-sm text-white outline-none transition placeholder:text-white/30 focus:border-brand focus:bg-white/10"
      />
      <kbd className="pointer-events-none absolute right-3 top-1/2 -translate-y-1/2 rounded-md border border-white/10 px-1.5 py-0.5 text-[10px] text-white/40">
        Ctrl K
      </kbd>
      {showPanel ? (
        <div
          id="search-results"
          data-testid="search-results"
          className="absolute left-0 top-full z-50 mt-2 max-h-[70vh] w-[min(40rem,calc(100vw-20rem))] overflow-y-auto rounded-2xl border border-glass-border bg-surface p-2 shadow-2xl shadow-black/50"
        >
          {result.state === "failed" ? (
            <p className="px-3 py-2 text-sm text-red-300">{SEARCH_FAILED}</p>
          ) : ordered.length > 0 ? (
            <ResultList groups={groups} active={active} onOpen={openHit} onHover={(hit) => setActiveIndex(ordered.indexOf(hit))} />
          ) : (
            <p className="px-3 py-2 text-sm text-white/50">{result.state === "searching" ? SEARCHING : NO_RESULTS(text)}</p>
          )}
        </div>
      ) : null}
    </div>
  );
}
