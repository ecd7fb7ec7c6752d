import { Check } from "lucide-react";
import { cn } from "../cn";
import { bookState, madeOriginal, toggledBook, type Books } from "./linkedBooks";

export interface LinkedBooksPanelProps {
  novels: readonly { id: number; title: string }[];
  books: Books;
  onChange: (books: Books) => void;
  /** The mark of the home book ("Original", "(ORIGINAL)"). */
  homeMark: string;
}

/** One row per novel: the home book ticked and fixed, the further books ticked, "Hacer Original" on them. */
export function LinkedBooksPanel({ novels, books, onChange, homeMark }: LinkedBooksPanelProps) {
  return (
    <ul className="space-y-2">
      {novels.map((novel) => {
        const state = bookState(books, novel.id);
        return (
          <li key={novel.id} className="flex items-center gap-3 rounded-xl bg-white/[0.03] px-3 py-2">
            <label className={cn("flex min-w-0 flex-1 items-center gap-3", state === "home" ? "cursor-default" : "cursor-pointer")}>
              <input
                type="checkbox"
                checked={state !== "unlinked"}
                disabled={state === "home"}
                onChange={() => onChange(toggledBook(books, novel.id))}
                className="peer sr-only"
              />
              <span
                aria-hidden
                className={cn(
                  "flex h-5 w-5 shrink-0 items-center justify-center rounded-md border transition peer-focus-visible:ring-2 peer-focus-visible:ring-brand",
                  state === "unlinked" ? "border-white/20" : "border-brand bg-brand text-white",
                  state === "home" && "opacity-60",
                )}
              >
                {state !== "unlinked" && <Check size={12} />}
              </span>
              <span className="truncate text-sm text-white/80">{novel.title}</span>
            </label>
            {state === "home" && <span className="text-[10px] font-bold uppercase tracking-wider text-brand">{homeMark}</span>}
            {state === "linked" && (
              <button
                type="button"
                title="Establecer como proyecto original"
                onClick={() => onChange(madeOriginal(books, novel.id))}
                className="rounded-lg px-2 py-1 text-[10px] font-bold uppercase tracking-wider text-white/40 transition hover:bg-white/10 hover:text-white"
              >
                Hacer Original
              </button>
            )}
          </li>
        );
      })}
    </ul>
  );
}
