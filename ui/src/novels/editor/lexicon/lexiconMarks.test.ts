// @vitest-environment jsdom
import { getSchema } from "@tiptap/core";
import { DOMParser as DocumentParser } from "@tiptap/pm/model";
import { EditorState, TextSelection } from "@tiptap/pm/state";
import { describe, expect, it } from "vitest";
import { contentExtensions } from "../surface/extensions";
import { lexiconMarksKey, lexiconMarksPlugin } from "./lexiconMarks";

const schema = getSchema(contentExtensions());

function stateOf(html: string, words: string[]) {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return EditorState.create({ doc: DocumentParser.fromSchema(schema).parse(holder), plugins: [lexiconMarksPlugin(words)] });
}

function markedTexts(state: EditorState): string[] {
  const set = lexiconMarksKey.getState(state)?.decorations;
  return (set?.find() ?? []).sort((a, b) => a.from - b.from).map((mark) => state.doc.textBetween(mark.from, mark.to));
}

describe("lexicon marks in a document", () => {
  it("marks each run of text separately", () => {
    const state = stateOf("<p>Falken <strong>Fal</strong>ken</p><h2>falken</h2>", ["Falken"]);
    expect(markedTexts(state)).toEqual(["Falken", "falken"]);
  });

  it("after typing, finds the new word and drops a broken one, as a full search would", () => {
    let state = stateOf("<p>Falken vive</p><p>Otro Falken</p>", ["Falken", "Lira"]);
    const typing = state.tr.insertText(" Lira", state.doc.child(0).nodeSize - 1);
    state = state.apply(typing);
    state = state.apply(state.tr.insertText("x", 3));
    expect(markedTexts(state)).toEqual(["Lira", "Falken"]);
    const fresh = EditorState.create({ doc: state.doc, plugins: [lexiconMarksPlugin(["Falken", "Lira"])] });
    expect(markedTexts(state)).toEqual(markedTexts(fresh));
  });

  it("takes a new word list without changing the text or the selection", () => {
    const before = stateOf("<p>Lira y Falken</p>", ["Falken"]);
    const withCaret = before.apply(before.tr.setSelection(TextSelection.create(before.doc, 3)));
    const after = withCaret.apply(withCaret.tr.setMeta(lexiconMarksKey, ["Lira", "Falken"]));
    expect(markedTexts(after)).toEqual(["Lira", "Falken"]);
    expect(after.doc.eq(withCaret.doc)).toBe(true);
    expect(after.selection.from).toBe(3);
  });
});
