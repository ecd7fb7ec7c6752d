// The chapter editor's content format as the importer takes it: the editor's schema, its own reading of
// HTML (what setting a document's content does), its writer and its word count.
import { createDocument, getSchema } from "@tiptap/core";
import type { ChapterFormat } from "@/import";
import { chapterHtml } from "../editor/chapterHtml";
import { contentExtensions } from "../editor/surface/extensions";
import { countWords } from "../editor/wordCount";

let format: ChapterFormat | null = null;

export function chapterFormat(): ChapterFormat {
  if (format !== null) return format;
  const schema = getSchema(contentExtensions());
  format = { schema, read: (html) => createDocument(html, schema), write: chapterHtml, countWords };
  return format;
}
