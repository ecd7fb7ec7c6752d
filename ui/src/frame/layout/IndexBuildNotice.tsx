import { Search } from "lucide-react";
import { useSyncExternalStore } from "react";
import { indexBuild, onIndexBuild } from "@/data/search/buildProgress";

export const indexBuildText = (done: number, total: number) =>
  `Preparando la búsqueda en tus historias… ${total > 0 ? Math.floor((100 * done) / total) : 0} %`;

/** While the search index is built for a library that had none, how far it has come (the pages wait for it). */
export function IndexBuildNotice() {
  const build = useSyncExternalStore(onIndexBuild, indexBuild, indexBuild);
  if (build.state !== "building") return null;
  return (
    <div
      role="status"
      data-testid="index-build"
      className="fixed inset-x-4 bottom-6 z-[90] mx-auto flex max-w-md items-center gap-3 rounded-2xl border border-glass-border bg-surface/95 p-4 text-sm text-white shadow-2xl backdrop-blur-xl"
    >
      <Search size={18} aria-hidden className="shrink-0 text-brand" />
      <div className="min-w-0 flex-1">
        <p>{indexBuildText(build.done, build.total)}</p>
        <div className="mt-2 h-1.5 overflow-hidden rounded-full bg-white/10">
          <div className="h-full rounded-full bg-brand transition-[width]" style={{ width: `${(100 * build.done) / Math.max(build.total, 1)}%` }} />
        </div>
      </div>
    </div>
  );
}
