// Bringing a manuscript in (see README.md): the dialog, and the content format it takes from its caller.
export type { ChapterFormat } from "./model";
export { ImportDialog, type ImportDialogProps } from "./ImportDialog";
export type { ImportInto } from "./useImport";
