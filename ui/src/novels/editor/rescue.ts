// Opening a chapter that has a rescue copy (kept by savers.ts when the page went away with text not
// yet written). The copy is taken up when the row still holds a text it was typed against; it is
// dropped when the row already holds it, or holds a text written since by someone else.
import { clearChapterRescue, readChapterRescue, textDigest, type ChapterRescue } from "@/data/stores/chapterRescue";

export type RescueVerdict = "apply" | "written" | "superseded";

export function weighRescue(rescue: Pick<ChapterRescue, "html" | "bases">, storedHtml: string): RescueVerdict {
  if (storedHtml === rescue.html) return "written";
  return rescue.bases.includes(textDigest(storedHtml)) ? "apply" : "superseded";
}

/**
 * The rescue copy to apply to the chapter as just read (`storedHtml` null: there is no such chapter);
 * any other copy is cleared.
 */
export function takeRescue(novelId: number, chapterId: number, storedHtml: string | null): ChapterRescue | null {
  const rescue = readChapterRescue(novelId, chapterId);
  if (rescue === null) return null;
  const verdict = storedHtml === null ? "superseded" : weighRescue(rescue, storedHtml);
  if (verdict === "apply") return rescue;
  if (verdict === "superseded") console.warn("Dropped the rescued text of a chapter that changed since");
  clearChapterRescue(novelId, chapterId);
  return null;
}
