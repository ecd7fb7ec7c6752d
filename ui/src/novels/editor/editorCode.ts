// Everything of the editor that carries the rich-text engine, loaded as one piece by LazyChapterEditor.
export { ChapterEditor } from "./ChapterEditor";
export { warmUpChapterEditor } from "./surface/warmUp";
