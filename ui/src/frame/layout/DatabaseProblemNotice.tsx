import { DatabaseZap } from "lucide-react";
import { useEffect, useState } from "react";
import { currentDatabaseProblem, databaseProblemText, onDatabaseProblem, type DatabaseProblem } from "@/data/databaseProblem";
import { cn } from "../cn";

/** Tells the writer, over every page, that the database cannot be used (or only read), where it is, and that it was left as it was. */
export function DatabaseProblemNotice() {
  const [problem, setProblem] = useState<DatabaseProblem | null>(currentDatabaseProblem);
  useEffect(() => onDatabaseProblem(setProblem), []);
  if (problem === null) return null;
  const text = databaseProblemText(problem);
  return (
    <div
      role="alert"
      data-testid="database-problem"
      data-kind={problem.kind}
      className={cn(
        "fixed inset-x-4 top-4 z-[90] mx-auto flex max-w-2xl gap-4 rounded-2xl border p-5 text-sm shadow-2xl backdrop-blur-xl",
        problem.kind === "readOnly" ? "border-amber-400/40 bg-amber-950/90 text-amber-50" : "border-red-400/40 bg-red-950/90 text-red-50",
      )}
    >
      <DatabaseZap size={22} aria-hidden className="mt-0.5 shrink-0" />
      <div className="min-w-0 space-y-1">
        <p className="text-base font-bold">{text.title}</p>
        {text.lines.map((line) => (
          <p key={line} className="break-words opacity-90">
            {line}
          </p>
        ))}
      </div>
    </div>
  );
}
