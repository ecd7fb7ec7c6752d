import { useEffect, useRef } from "react";
import type { Chapter } from "@/data/records";
import { newChapterTitle, withoutNewChapter } from "./chapterRules";
import { logFailure } from "@/frame/failures";

/**
 * The `newChapter=true` request of the library and the dashboard: once per visit, after the chapter list
 * has been read, make a chapter as "Nuevo Capítulo" does, open it, and drop the request from the address
 * (no new history entry, no scrolling) so that a reload makes no other.
 */
export function useNewChapterRequest(requested: boolean, chapters: readonly Chapter[] | null, create: (title: string) => Promise<void>): void {
  const handled = useRef(false);
  useEffect(() => {
    if (!requested || chapters === null || handled.current) return;
    handled.current = true;
    const { pathname, search, hash } = window.location;
    window.history.replaceState(window.history.state, "", withoutNewChapter(`${pathname}${search}${hash}`));
    create(newChapterTitle(chapters)).catch(logFailure("Error creating chapter:"));
  }, [requested, chapters, create]);
}
