import type { Extensions } from "@tiptap/core";
import { LexiconMarks } from "../lexicon/lexiconMarks";
import { CaretBlock } from "./caretBlock";
import { EmptyTextHint } from "./emptyTextHint";
import { contentExtensions } from "./extensions";

/** The chapter editor's extensions: the content format and the editor's own behaviour. */
export function chapterExtensions(lexiconWords: readonly string[]): Extensions {
  return [...contentExtensions(), EmptyTextHint, CaretBlock, LexiconMarks.configure({ words: lexiconWords })];
}
