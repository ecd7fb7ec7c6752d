import { AlertOctagon, ExternalLink } from "lucide-react";
import { useState } from "react";
import { cn } from "@/frame/cn";
import { AppLink } from "@/frame/router/AppLink";
import { chapterHref, issuePrefix, moreIssuesLine, PANEL_LIMIT, PANEL_TITLE, type ConsistencyIssue } from "./consistencyRules";

/** The issues of the last load: the first three, and the count of the others (a click shows them all). */
export function ConsistencyPanel({ issues }: { issues: readonly ConsistencyIssue[] }) {
  const [expanded, setExpanded] = useState(false);
  if (issues.length === 0) return null;
  const shown = expanded ? issues : issues.slice(0, PANEL_LIMIT);
  const hidden = issues.length - PANEL_LIMIT;
  return (
    <section aria-label={PANEL_TITLE} className="rounded-3xl border border-amber-500/30 bg-amber-500/10 p-5">
      <h2 className="mb-3 flex items-center gap-2 text-sm font-bold uppercase tracking-[0.2em] text-amber-300">
        <AlertOctagon size={16} aria-hidden />
        {PANEL_TITLE}
      </h2>
      <ul className="space-y-1.5" aria-label="Inconsistencias">
        {shown.map((issue, index) => (
          <li key={index} className="flex flex-wrap items-baseline gap-x-2 text-sm">
            <span className={cn(issue.kind === "error" ? "text-red-300" : "text-amber-100/80")}>
              <strong className="font-semibold">{issuePrefix(issue.kind)}</strong>
              {issue.message}
            </span>
            {issue.chapter !== undefined && (
              <AppLink href={chapterHref(issue.chapter)} className="inline-flex items-center gap-1 text-xs font-semibold text-brand hover:underline">
                <ExternalLink size={12} aria-hidden />
                Abrir capítulo
              </AppLink>
            )}
          </li>
        ))}
      </ul>
      {hidden > 0 && (
        <button type="button" aria-expanded={expanded} onClick={() => setExpanded((value) => !value)} className="mt-3 text-xs italic text-amber-200/70 hover:text-amber-100">
          {expanded ? "Mostrar solo las tres primeras" : moreIssuesLine(hidden)}
        </button>
      )}
    </section>
  );
}
