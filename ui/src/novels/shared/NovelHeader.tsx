// The header a novel's pages share: blurred cover behind, portrait, badges, title, genres and totals.
import { Library } from "lucide-react";
import type { ReactNode } from "react";
import { CoverImage } from "./CoverImage";

export interface HeaderNovel {
  title: string;
  image: string | null;
  categories: readonly string[];
}

/** The saga's name when the novel belongs to one (a blank name counts as none). */
export function sagaOf(novel: { saga: string | null }): string | null {
  return novel.saga !== null && novel.saga.trim() !== "" ? novel.saga : null;
}

export function SagaBadge({ saga }: { saga: string }) {
  return (
    <span data-testid="saga-badge" className="flex items-center rounded-full bg-brand/20 px-3 py-1 text-xs font-bold text-brand">
      <Library size={12} aria-hidden />
      {` Saga: ${saga}`}
    </span>
  );
}

/** `badges` null leaves out the badge row; `totals` stand at the right. */
export function NovelHeader({ novel, badges, totals }: { novel: HeaderNovel; badges: ReactNode; totals: ReactNode }) {
  return (
    <section className="glass-panel relative overflow-hidden rounded-3xl">
      <div aria-hidden className="absolute inset-0">
        <CoverImage value={novel.image} alt="" className="h-full w-full scale-110 object-cover opacity-20 blur-2xl" />
      </div>
      <div className="relative flex flex-wrap items-end gap-8 p-8">
        <CoverImage value={novel.image} alt={`Portada de ${novel.title}`} className="aspect-[3/4] w-40 shrink-0 rounded-2xl object-cover shadow-2xl" />
        <div className="min-w-0 flex-1 space-y-3">
          {badges !== null && <div className="flex flex-wrap gap-2">{badges}</div>}
          <h1 className="break-words text-4xl font-bold text-white">{novel.title}</h1>
          <div className="flex flex-wrap gap-2">
            {novel.categories.map((category) => (
              <span key={category} className="rounded-full bg-white/10 px-3 py-1 text-xs font-semibold text-white/80">
                {category}
              </span>
            ))}
          </div>
        </div>
        <div className="flex gap-8 text-right">{totals}</div>
      </div>
    </section>
  );
}
