// What the library, the workspace and the chapter list use of the export subsystem (see README.md).
export { ExportDialog, type ExportDialogProps } from "./ExportDialog";
export { exportChapter, type ChapterFormat } from "./chapterExport";
