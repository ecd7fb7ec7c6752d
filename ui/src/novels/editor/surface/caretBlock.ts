// Marks the top-level block that holds the caret ("has-caret", for focus mode) and the blocks around the
// selection ("near-caret"), at every level that holds the selection. Blocks far from both are skipped by
// layout (surface.css: top-level blocks and those inside quotes), which keeps typing fast in long chapters;
// the browser misplaces a caret it puts into a block it has not laid out yet (the letter typed first in a new
// paragraph ended up after the rest), so every block the caret can reach in one step stays laid out. Only the
// blocks around the selection are looked up. Ctrl+Home and Ctrl+End jump further than that, into a block that
// is not laid out: the editor moves the caret itself on the key, instead of leaving it to the browser and
// reading the result back later (on a busy page the next letters were typed before that read, where the caret
// had been).
import { Extension } from "@tiptap/core";
import type { Node } from "@tiptap/pm/model";
import { Plugin, PluginKey, Selection, TextSelection } from "@tiptap/pm/state";
import { Decoration, DecorationSet } from "@tiptap/pm/view";

/** Blocks kept laid out on each side of the selection: more than a page down moves over, even in dialogue. */
export const NEAR_BLOCKS = 40;

export interface MarkedBlock {
  from: number;
  to: number;
  caret: boolean;
}

/** The child of `parent` at `index` and the `reach` children on each side, starting at `start` (that child's position). */
function blocksAround(parent: Node, index: number, start: number, reach: number, into: Map<number, MarkedBlock>): void {
  let from = start;
  for (let i = index; i >= 0 && i >= index - reach; i--) {
    if (i < index) from -= parent.child(i).nodeSize;
    const to = from + parent.child(i).nodeSize;
    if (!into.has(from)) into.set(from, { from, to, caret: false });
  }
  let to = start + parent.child(index).nodeSize;
  for (let i = index + 1; i < parent.childCount && i <= index + reach; i++) {
    const from = to;
    to = from + parent.child(i).nodeSize;
    if (!into.has(from)) into.set(from, { from, to, caret: false });
  }
}

/**
 * The blocks within `reach` of the selection's two ends, at every level that holds them: the top-level
 * blocks and, inside a quote (whose blocks are skipped by layout too) or a list, the blocks around the end
 * there. The top-level block holding the caret (the selection's head) is flagged.
 */
export function blocksNearSelection(doc: Node, selection: Selection, reach: number = NEAR_BLOCKS): MarkedBlock[] {
  const found = new Map<number, MarkedBlock>();
  for (const $end of [selection.$head, selection.$anchor]) {
    for (let depth = 1; depth <= $end.depth; depth++) blocksAround($end.node(depth - 1), $end.index(depth - 1), $end.before(depth), reach, found);
  }
  const $head = selection.$head;
  if ($head.depth > 0) {
    const caret = found.get($head.before(1));
    if (caret !== undefined) caret.caret = true;
  }
  return [...found.values()];
}

/** The selection Ctrl+Home / Ctrl+End make (with Shift, extended from the selection's anchor). */
export function selectionAtDocumentEnd(doc: Node, selection: Selection, end: "start" | "end", extend: boolean): Selection {
  // The first or last place text can go, not a rule to select (a letter typed next would replace it).
  const target =
    end === "start"
      ? (Selection.findFrom(doc.resolve(0), 1, true) ?? Selection.atStart(doc))
      : (Selection.findFrom(doc.resolve(doc.content.size), -1, true) ?? Selection.atEnd(doc));
  if (!extend) return target;
  return TextSelection.between(selection.$anchor, end === "start" ? target.$from : target.$to);
}

export const CaretBlock = Extension.create({
  name: "caretBlock",
  addKeyboardShortcuts() {
    const move = (end: "start" | "end", extend: boolean) => () => {
      const { state, view } = this.editor;
      view.dispatch(state.tr.setSelection(selectionAtDocumentEnd(state.doc, state.selection, end, extend)).scrollIntoView());
      return true;
    };
    return {
      "Mod-Home": move("start", false),
      "Mod-End": move("end", false),
      "Shift-Mod-Home": move("start", true),
      "Shift-Mod-End": move("end", true),
    };
  },
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey("caretBlock"),
        props: {
          decorations: (state) =>
            DecorationSet.create(
              state.doc,
              blocksNearSelection(state.doc, state.selection).map((block) =>
                Decoration.node(block.from, block.to, { class: block.caret ? "near-caret has-caret" : "near-caret" }),
              ),
            ),
        },
      }),
    ];
  },
});
