// The export subsystem carries the PDF, Word and EPUB writers: load it only when the writer asks for an
// export, so the library and the workspace open without it.
import { lazy, Suspense, useState } from "react";
import type { ChapterFormat, ChapterRow, ExportDialogProps } from "@/export";

const LazyExportDialog = lazy(async () => ({ default: (await import("@/export")).ExportDialog }));

/** The export dialog, loaded the first time it opens and kept afterwards (so it can animate out). */
export function NovelExportDialog(props: ExportDialogProps) {
  const [wanted, setWanted] = useState(props.isOpen);
  if (props.isOpen && !wanted) setWanted(true);
  if (!wanted) return null;
  return (
    <Suspense fallback={null}>
      <LazyExportDialog {...props} />
    </Suspense>
  );
}

/**
 * Exports one chapter as PDF or Word; its text is read first, since the chapter list holds none. A chapter
 * that cannot be read gets the same failure toast as a failed export.
 */
export async function exportChapterOnDemand(
  novelTitle: string,
  readChapter: () => Promise<ChapterRow | null>,
  format: ChapterFormat,
  showToast: (message: string, type: "success" | "error") => void,
): Promise<boolean> {
  const { exportChapter, CHAPTER_EXPORT_TOASTS } = await import("@/export");
  let chapter: ChapterRow | null = null;
  try {
    chapter = await readChapter();
  } catch (error) {
    console.error("Error reading chapter for export:", error);
  }
  if (chapter === null) {
    showToast(CHAPTER_EXPORT_TOASTS.failed, "error");
    return false;
  }
  return exportChapter(novelTitle, chapter, format, showToast);
}
