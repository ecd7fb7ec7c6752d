/**
 * The chapter editor, mounted by the novel workspace when a chapter is opened:
 *
 *   <ChapterEditor novel={novel} chapterId={id} onClose={…} onChapterSaved={…} showWorkspaceToast={…} />
 *
 * - `novel`: the workspace's novel; its `id`, `title` (shown in the top bar) and `language` (the spelling
 *   language, "es-MX" when empty) are used.
 * - `chapterId`: the chapter to edit. The editor reads it from the store itself (after any save of it still
 *   pending from an earlier visit), and reads the novel's cast and lexicon too.
 * - `onClose()`: the writer left ("Finalizar Edición" or back). The workspace should read its chapter list
 *   again. A save still pending runs on time after closing and then calls `onChapterSaved`.
 * - `onChapterSaved(chapter)` (optional): the chapter as just written (text and count after a save, or a
 *   field such as the title or the status), for the workspace's chapter list.
 * - `showWorkspaceToast(message, kind)` (optional): the workspace toast, used when a lexicon word is added;
 *   without it the shared toast is used.
 *
 * The editor covers the whole window (fixed, above the side navigation, below dialogs and toasts) and
 * needs the frame's providers around it (it uses the shared toast and dialogs).
 */
export type { ChapterEditorProps } from "./ChapterEditor";
export { ChapterEditor } from "./LazyChapterEditor";
/** Loads the editor's code and, once the page is idle, compiles it, so the first chapter opens as fast as the next. */
export { warmUpChapterEditor } from "./LazyChapterEditor";
