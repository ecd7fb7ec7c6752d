// Marks the top-level block that holds the caret, for focus mode; only that one block is looked up.
import { Extension } from "@tiptap/core";
import { Plugin, PluginKey } from "@tiptap/pm/state";
import { Decoration, DecorationSet } from "@tiptap/pm/view";

export const CaretBlock = Extension.create({
  name: "caretBlock",
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey("caretBlock"),
        props: {
          decorations: (state) => {
            const $head = state.selection.$head;
            if ($head.depth === 0) return DecorationSet.empty;
            const start = $head.before(1);
            const block = state.doc.nodeAt(start);
            if (block === null) return DecorationSet.empty;
            return DecorationSet.create(state.doc, [Decoration.node(start, start + block.nodeSize, { class: "has-caret" })]);
          },
        },
      }),
    ];
  },
});
