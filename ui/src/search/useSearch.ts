// The search of the header field: every change asks the store, and only the answer to the newest
// text is kept (answers may arrive out of order).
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

  const change = useCallback(
    (next: string) => {
      setText(next);
      const asked = ++latest.current;
      if (next.trim() === "") {
        setResult({ state: "empty" });
        return;
      }
      setResult((current) => ({
        state: "searching",
        previous: current.state === "done" ? current.hits : current.state === "searching" ? current.previous : [],
      }));
      search(next).then(
        (hits) => {
          if (asked === latest.current) setResult({ state: "done", hits });
        },
        (error: unknown) => {
          console.error("Search failed:", error);
          if (asked === latest.current) setResult({ state: "failed" });
        },
      );
    },
    [search],
  );

  return { text, result, change };
}
