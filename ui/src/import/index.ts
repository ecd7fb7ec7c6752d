// Bringing a manuscript in (see README.md).
export type { ChapterFormat } from "./model";
