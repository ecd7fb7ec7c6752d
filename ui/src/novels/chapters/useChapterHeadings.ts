// A novel's chapters without their text, in list order: what the overview and the workspace list.
import { useCallback, useState } from "react";
import type { Id } from "@/data/ids";
import type { Chapter } from "@/data/records";
import { getChapterHeadings } from "@/data/stores/chapters";
import { inListOrder } from "./chapterRules";

export function useChapterHeadings(novelId: Id | null) {
  const [chapters, setChapters] = useState<Chapter[] | null>(null);
  const reloadChapters = useCallback(async () => {
    if (novelId === null) return;
    try {
      setChapters(inListOrder(await getChapterHeadings(novelId)));
    } catch (error) {
      console.error("Error loading chapters:", error);
    }
  }, [novelId]);
  return { chapters, setChapters, reloadChapters };
}
