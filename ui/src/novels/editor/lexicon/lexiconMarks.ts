// Marks the novel's lexicon words in the text. After an edit only the text blocks it touched are searched
// again; a new word list (sent as a transaction meta, never as an edit) marks the whole document anew.
import { Extension } from "@tiptap/core";
import type { Node } from "@tiptap/pm/model";
import { Plugin, PluginKey, type Transaction } from "@tiptap/pm/state";
import { Decoration, DecorationSet, type EditorView } from "@tiptap/pm/view";
import { findLexiconMatches, lexiconPatterns } from "./lexiconMatch";

interface LexiconMarksState {
  patterns: RegExp[];
  decorations: DecorationSet;
}

export const lexiconMarksKey = new PluginKey<LexiconMarksState>("lexiconMarks");

export const LEXICON_MARK_ATTRIBUTES = {
  class: "lexicon-word",
  title: "Palabra en el Lexicón de la Obra",
  spellcheck: "false",
};

function marksBetween(doc: Node, from: number, to: number, patterns: readonly RegExp[]): Decoration[] {
  const marks: Decoration[] = [];
  if (patterns.length === 0) return marks;
  doc.nodesBetween(from, to, (node, pos) => {
    if (!node.isText) return true;
    for (const match of findLexiconMatches(node.text ?? "", patterns)) {
      marks.push(Decoration.inline(pos + match.from, pos + match.to, LEXICON_MARK_ATTRIBUTES));
    }
    return false;
  });
  return marks;
}

function markAll(doc: Node, patterns: RegExp[]): LexiconMarksState {
  return { patterns, decorations: DecorationSet.create(doc, marksBetween(doc, 0, doc.content.size, patterns)) };
}

/** The stretches of the new document that the transaction changed, widened to whole text blocks. */
function touchedRanges(tr: Transaction): Array<[number, number]> {
  const ranges: Array<[number, number]> = [];
  tr.mapping.maps.forEach((map, index) => {
    const later = tr.mapping.slice(index + 1);
    map.forEach((_oldStart, _oldEnd, newStart, newEnd) => {
      ranges.push([later.map(newStart, -1), later.map(newEnd, 1)]);
    });
  });
  const size = tr.doc.content.size;
  return ranges.map(([from, to]) => {
    const $from = tr.doc.resolve(Math.min(Math.max(from, 0), size));
    const $to = tr.doc.resolve(Math.min(Math.max(to, 0), size));
    return [$from.parent.isTextblock ? $from.start() : $from.pos, $to.parent.isTextblock ? $to.end() : $to.pos];
  });
}

function afterEdit(tr: Transaction, state: LexiconMarksState): LexiconMarksState {
  let decorations = state.decorations.map(tr.mapping, tr.doc);
  if (state.patterns.length === 0) return { patterns: state.patterns, decorations };
  for (const [from, to] of touchedRanges(tr)) {
    decorations = decorations.remove(decorations.find(from, to));
    decorations = decorations.add(tr.doc, marksBetween(tr.doc, from, to, state.patterns));
  }
  return { patterns: state.patterns, decorations };
}

export function lexiconMarksPlugin(initialWords: readonly string[]): Plugin<LexiconMarksState> {
  return new Plugin<LexiconMarksState>({
    key: lexiconMarksKey,
    state: {
      init: (_config, state) => markAll(state.doc, lexiconPatterns(initialWords)),
      apply: (tr, state) => {
        const words = tr.getMeta(lexiconMarksKey) as readonly string[] | undefined;
        if (words !== undefined) return markAll(tr.doc, lexiconPatterns(words));
        return tr.docChanged ? afterEdit(tr, state) : state;
      },
    },
    props: {
      decorations: (state) => lexiconMarksKey.getState(state)?.decorations ?? DecorationSet.empty,
    },
  });
}

/** Marks a new list of words; the text, the selection and the undo history stay as they are. */
export function showLexiconWords(view: EditorView, words: readonly string[]): void {
  view.dispatch(view.state.tr.setMeta(lexiconMarksKey, words).setMeta("addToHistory", false));
}

export const LexiconMarks = Extension.create<{ words: readonly string[] }>({
  name: "lexiconMarks",
  addOptions: () => ({ words: [] }),
  addProseMirrorPlugins() {
    return [lexiconMarksPlugin(this.options.words)];
  },
});
