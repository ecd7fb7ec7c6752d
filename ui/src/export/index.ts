// What the library, the workspace and the chapter list use of the export subsystem (see README.md).
export { ExportDialog, type ExportDialogProps } from "./ExportDialog";
export { CHAPTER_EXPORT_TOASTS, exportChapter, type ChapterFormat } from "./chapterExport";
export type { ChapterRow } from "./request";
