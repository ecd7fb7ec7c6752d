// "Empieza a escribir tu historia..." in the paragraph holding the caret while the text is empty. Only the
// document's first block is looked at, so long chapters pay nothing for it on each keystroke.
import { Extension } from "@tiptap/core";
import { Plugin, PluginKey } from "@tiptap/pm/state";
import { Decoration, DecorationSet } from "@tiptap/pm/view";

export const EMPTY_TEXT_PLACEHOLDER = "Empieza a escribir tu historia...";

export const EmptyTextHint = Extension.create({
  name: "emptyTextHint",
  addProseMirrorPlugins() {
    return [
      new Plugin({
        key: new PluginKey("emptyTextHint"),
        props: {
          decorations: (state) => {
            const only = state.doc.childCount === 1 ? state.doc.firstChild : null;
            if (only === null || !only.isTextblock || only.content.size > 0) return DecorationSet.empty;
            return DecorationSet.create(state.doc, [
              Decoration.node(0, only.nodeSize, { class: "is-empty", "data-placeholder": EMPTY_TEXT_PLACEHOLDER }),
            ]);
          },
        },
      }),
    ];
  },
});
