// Typographic inserts at the caret, replacing a selection.
import type { Editor } from "@tiptap/core";
import type { Node as ProseMirrorNode } from "@tiptap/pm/model";
import { TextSelection } from "@tiptap/pm/state";

export interface TypographicInsert {
  text: string;
  /** Where the caret ends, counted back from the end of the inserted text. */
  caretBack: number;
}

export const EM_DASH: TypographicInsert = { text: "\u2014", caretBack: 0 };
/** « and » around a space, with the caret on the space, before ». */
export const LATIN_QUOTES: TypographicInsert = { text: "\u00ab \u00bb", caretBack: 1 };
export const ELLIPSIS: TypographicInsert = { text: "\u2026", caretBack: 0 };

export function insertTypographic(editor: Editor, insert: TypographicInsert): void {
  editor
    .chain()
    .focus()
    .command(({ tr }) => {
      tr.insertText(insert.text);
      const caret = tr.selection.from - insert.caretBack;
      tr.setSelection(TextSelection.create(tr.doc, caret));
      return true;
    })
    .run();
}

/** The text from `from` to `to`: a space between blocks and for each line break (never two words fused), trimmed. */
export function textInRange(doc: ProseMirrorNode, from: number, to: number): string {
  return doc.textBetween(from, to, " ", " ").replace(/ {2,}/g, " ").trim();
}

/** The selected text, as `textInRange` gives it. */
export function selectedText(editor: Editor): string {
  const { from, to } = editor.state.selection;
  return textInRange(editor.state.doc, from, to);
}
