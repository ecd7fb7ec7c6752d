// The search of the header field: one search at a time. While one runs, only the newest text waits
// (texts typed in between are never asked), so a fast typist does not queue a search per key behind a
// slow one; only the answer to the newest text is kept.
import { useCallback, useRef, useState } from "react";
import { searchEverything, type SearchHit } from "@/data/stores/search";

export type SearchState =
  | { state: "empty" }
  | { state: "searching"; previous: SearchHit[] }
  | { state: "done"; hits: SearchHit[] }
  | { state: "failed" };

export function useSearch(search: (text: string) => Promise<SearchHit[]> = searchEverything) {
  const [text, setText] = useState("");
  const [result, setResult] = useState<SearchState>({ state: "empty" });
  const latest = useRef(0);
  const running = useRef(false);
  const waiting = useRef<{ text: string; asked: number } | null>(null);

  const run = useCallback(
    (next: string, asked: number) => {
      running.current = true;
      search(next)
        .then(
          (hits) => {
            if (asked === latest.current) setResult({ state: "done", hits });
          },
          (error: unknown) => {
            console.error("Search failed:", error);
            if (asked === latest.current) setResult({ state: "failed" });
          },
        )
        .finally(() => {
          running.current = false;
          const queued = waiting.current;
          waiting.current = null;
          if (queued !== null && queued.asked === latest.current) run(queued.text, queued.asked);
        });
    },
    [search],
  );

  const change = useCallback(
    (next: string) => {
      setText(next);
      const asked = ++latest.current;
      if (next.trim() === "") {
        waiting.current = null;
        setResult({ state: "empty" });
        return;
      }
      setResult((current) => ({
        state: "searching",
        previous: current.state === "done" ? current.hits : current.state === "searching" ? current.previous : [],
      }));
      if (running.current) waiting.current = { text: next, asked };
      else run(next, asked);
    },
    [run],
  );

  return { text, result, change };
}
