// Typographic inserts at the caret, replacing a selection.
import type { Editor } from "@tiptap/core";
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

/** The selected text, a space between blocks, trimmed. */
export function selectedText(editor: Editor): string {
  const { from, to } = editor.state.selection;
  return editor.state.doc.textBetween(from, to, " ").trim();
}
