import { Archive, Library } from "lucide-react";
import { isArchived, type Chapter } from "@/data/records";
import { CoverImage } from "../shared/CoverImage";
import { headerTotals, type WorkspaceNovel } from "./workspaceRules";

/** The novel's header: blurred cover behind, portrait, badges, title, genres and the totals. */
export function WorkspaceHeader({ novel, chapters }: { novel: WorkspaceNovel; chapters: readonly Chapter[] }) {
  const totals = headerTotals(chapters);
  const saga = novel.saga !== null && novel.saga.trim() !== "" ? novel.saga : null;
  return (
    <section className="glass-panel relative overflow-hidden rounded-3xl">
      <div aria-hidden className="absolute inset-0">
        <CoverImage value={novel.image} alt="" className="h-full w-full scale-110 object-cover opacity-20 blur-2xl" />
      </div>
      <div className="relative flex flex-wrap items-end gap-8 p-8">
        <CoverImage value={novel.image} alt={`Portada de ${novel.title}`} className="aspect-[3/4] w-40 shrink-0 rounded-2xl object-cover shadow-2xl" />
        <div className="min-w-0 flex-1 space-y-3">
          <div className="flex flex-wrap gap-2">
            {saga !== null && (
              <span data-testid="saga-badge" className="flex items-center rounded-full bg-brand/20 px-3 py-1 text-xs font-bold text-brand">
                <Library size={12} aria-hidden />
                {` Saga: ${saga}`}
              </span>
            )}
            {isArchived(novel) && (
              <span data-testid="archived-badge" className="flex items-center rounded-full bg-amber-500/20 px-3 py-1 text-xs font-bold text-amber-300">
                <Archive size={12} aria-hidden />
                {" Archivada"}
              </span>
            )}
          </div>
          <h1 className="break-words text-4xl font-bold text-white">{novel.title}</h1>
          <div className="flex flex-wrap gap-2">
            {novel.categories.map((category) => (
              <span key={category} className="rounded-full bg-white/10 px-3 py-1 text-xs font-semibold text-white/80">
                {category}
              </span>
            ))}
          </div>
        </div>
        <div className="flex gap-8 text-right">
          <Total value={totals.words} label="Palabras Totales" testId="total-words" />
          <Total value={totals.chapters} label="Capítulos" testId="total-chapters" />
        </div>
      </div>
    </section>
  );
}

function Total({ value, label, testId }: { value: number; label: string; testId: string }) {
  return (
    <div>
      {/* A plain integer: no digit grouping. */}
      <div data-testid={testId} className="font-display text-4xl font-bold lining-nums text-white">
        {String(value)}
      </div>
      <div className="text-xs font-semibold uppercase tracking-wider text-white/40">{label}</div>
    </div>
  );
}
