import type { SearchHit, Segment } from "@/data/stores/search";
import type { ResultGroup } from "./searchRules";

function Marked({ segments, className }: { segments: readonly Segment[]; className?: string }) {
  return (
    <span className={className}>
      {segments.map((segment, i) =>
        segment.hit ? (
          <mark key={i} className="rounded bg-brand/40 px-0.5 text-white">
            {segment.text}
          </mark>
        ) : (
          <span key={i}>{segment.text}</span>
        ),
      )}
    </span>
  );
}

interface ResultListProps {
  groups: readonly ResultGroup[];
  active: SearchHit | null;
  onOpen: (hit: SearchHit) => void;
  onHover: (hit: SearchHit) => void;
}

export const resultId = (hit: SearchHit) => `search-result-${hit.kind}-${hit.id}`;

/** The results, grouped by kind: title, novel and a snippet with the matched words marked. */
export function ResultList({ groups, active, onOpen, onHover }: ResultListProps) {
  return (
    <div role="listbox" aria-label="Resultados de la búsqueda" className="flex flex-col gap-3">
      {groups.map((group) => (
        <section key={group.kind} aria-label={group.label}>
          <h3 className="px-3 pb-1 font-sans text-[11px] font-bold uppercase tracking-wider text-white/40">{group.label}</h3>
          {group.hits.map((hit) => {
            const isActive = active === hit;
            const showNovel = hit.kind !== "novels" && hit.novelTitle !== null;
            return (
              <div
                key={`${hit.kind}-${hit.id}`}
                id={resultId(hit)}
                role="option"
                aria-selected={isActive}
                onMouseDown={(event) => event.preventDefault()}
                onClick={() => onOpen(hit)}
                onMouseMove={() => onHover(hit)}
                className={`cursor-pointer rounded-xl px-3 py-2 transition ${isActive ? "bg-white/10" : "hover:bg-white/5"}`}
              >
                <div className="flex items-baseline justify-between gap-3">
                  <Marked
                    segments={hit.title.length > 0 ? hit.title : [{ text: "Sin título", hit: false }]}
                    className="truncate text-sm font-semibold text-white"
                  />
                  {showNovel ? <span className="shrink-0 truncate text-xs text-white/40">{hit.novelTitle}</span> : null}
                </div>
                {hit.snippet.length > 0 ? (
                  <Marked segments={hit.snippet} className="mt-0.5 line-clamp-2 block text-xs leading-relaxed text-white/60" />
                ) : null}
              </div>
            );
          })}
        </section>
      ))}
    </div>
  );
}
