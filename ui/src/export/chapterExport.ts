// Single-chapter exports for the chapter list's menu ("Exportar PDF", "Exportar Word").
import type { ChapterRow } from "./request";

export type ChapterFormat = "pdf" | "docx";

export const CHAPTER_EXPORT_TOASTS = {
  pdf: "Capítulo exportado a PDF",
  docx: "Capítulo exportado a Word",
  failed: "Error al exportar capítulo",
} as const;

/**
 * Exports one chapter and tells the writer how it went through the given toast.
 * Gives true when the file was delivered.
 */
export async function exportChapter(
  novelTitle: string,
  chapter: ChapterRow,
  format: ChapterFormat,
  showToast: (message: string, type: "success" | "error") => void,
): Promise<boolean> {
  try {
    // The writers load on first use, like the dialog's.
    if (format === "pdf") await (await import("./pdf")).exportChapterAsPDF(novelTitle, chapter);
    else await (await import("./word")).exportChapterAsWord(novelTitle, chapter);
    showToast(CHAPTER_EXPORT_TOASTS[format], "success");
    return true;
  } catch (error) {
    console.error("Chapter export failed", error);
    showToast(CHAPTER_EXPORT_TOASTS.failed, "error");
    return false;
  }
}
