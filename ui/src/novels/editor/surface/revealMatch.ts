// Opening a chapter from a search: the first place where the writer's words match, selected and in view.
import type { Editor } from "@tiptap/core";
import type { Node } from "@tiptap/pm/model";
import { matchRanges, parseQuery } from "@/data/search/query";

export interface DocRange {
  from: number;
  to: number;
}

/** The first match of the typed words in the document, by the search's own folding rules; null when none. */
export function firstMatch(doc: Node, typed: string): DocRange | null {
  const query = parseQuery(typed);
  if (query === null) return null;
  let found: DocRange | null = null;
  doc.descendants((node, pos) => {
    if (found !== null) return false;
    if (!node.isTextblock) return true;
    // The block's text with the document position of each character; a leaf (a line break) is a separator.
    let text = "";
    const positions: number[] = [];
    node.forEach((child, offset) => {
      const start = pos + 1 + offset;
      if (child.isText) {
        const piece = child.text ?? "";
        for (let i = 0; i < piece.length; i++) positions.push(start + i);
        text += piece;
      } else {
        positions.push(start);
        text += "\n";
      }
    });
    const [range] = matchRanges(text, query);
    if (range !== undefined) found = { from: positions[range.start]!, to: positions[range.end - 1]! + 1 };
    return false;
  });
  return found;
}

/** Selects the first match and brings it into view; false when the text holds none. */
export function revealFirstMatch(editor: Editor, typed: string): boolean {
  const range = firstMatch(editor.state.doc, typed);
  if (range === null) return false;
  editor.chain().setTextSelection(range).scrollIntoView().focus(undefined, { scrollIntoView: true }).run();
  // Blocks far from the caret may not be laid out yet; centre the match once they are.
  requestAnimationFrame(() => {
    if (editor.isDestroyed) return;
    const { node } = editor.view.domAtPos(range.from);
    const element = node instanceof Element ? node : node.parentElement;
    element?.scrollIntoView({ block: "center" });
  });
  return true;
}
