import { Archive } from "lucide-react";
import { isArchived, type Chapter } from "@/data/records";
import { NovelHeader, SagaBadge, sagaOf } from "../shared/NovelHeader";
import { headerTotals, type WorkspaceNovel } from "./workspaceRules";

/** The novel's header: blurred cover behind, portrait, badges, title, genres and the totals. */
export function WorkspaceHeader({ novel, chapters }: { novel: WorkspaceNovel; chapters: readonly Chapter[] }) {
  const totals = headerTotals(chapters);
  const saga = sagaOf(novel);
  return (
    <NovelHeader
      novel={novel}
      badges={
        <>
          {saga !== null && <SagaBadge saga={saga} />}
          {isArchived(novel) && (
            <span data-testid="archived-badge" className="flex items-center rounded-full bg-amber-500/20 px-3 py-1 text-xs font-bold text-amber-300">
              <Archive size={12} aria-hidden />
              {" Archivada"}
            </span>
          )}
        </>
      }
      totals={
        <>
          <Total value={totals.words} label="Palabras Totales" testId="total-words" />
          <Total value={totals.chapters} label="Capítulos" testId="total-chapters" />
        </>
      }
    />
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
