import { getSchema } from "@tiptap/core";
import type { Node } from "@tiptap/pm/model";
import { AllSelection, TextSelection, type Selection } from "@tiptap/pm/state";
import { describe, expect, it } from "vitest";
import { blocksNearSelection, selectionAtDocumentEnd } from "./caretBlock";
import { contentExtensions } from "./extensions";

const schema = getSchema(contentExtensions());

/** Paragraphs "0", "1", … of different lengths, so a wrong position shows as a wrong text. */
const doc: Node = schema.node(
  "doc",
  null,
  Array.from({ length: 20 }, (_, i) => schema.node("paragraph", null, schema.text(`${i}`.repeat((i % 3) + 1)))),
);

function startOf(index: number): number {
  let pos = 0;
  for (let i = 0; i < index; i++) pos += doc.child(i).nodeSize;
  return pos;
}

const inside = (index: number) => startOf(index) + 1;

/** The marked blocks as their texts, the caret's block starred. */
function marked(selection: Selection, reach: number): string[] {
  return blocksNearSelection(doc, selection, reach)
    .sort((a, b) => a.from - b.from)
    .map((block) => {
      const node = doc.nodeAt(block.from);
      expect(block.to).toBe(block.from + (node?.nodeSize ?? NaN));
      return `${node?.textContent}${block.caret ? "*" : ""}`;
    });
}

describe("blocks near the selection", () => {
  it.each<[string, Selection, string[]]>([
    ["a caret in the middle: the blocks on each side", TextSelection.create(doc, inside(10)), ["888", "9", "1010*", "111111", "12"]],
    ["a caret in the first block: none before it", TextSelection.create(doc, inside(0)), ["0*", "11", "222"]],
    ["a caret in the last block: none after it", TextSelection.create(doc, inside(19)), ["171717", "18", "1919*"]],
    ["a range across far blocks: around both ends, the head holding the caret", TextSelection.create(doc, inside(2), inside(15)), ["0", "11", "222", "3", "44", "1313", "141414", "15*", "1616", "171717"]],
    ["two ends close together: each block once", TextSelection.create(doc, inside(6), inside(7)), ["44", "555", "6", "77*", "888", "9"]],
    ["the whole text selected: no block holds the caret", new AllSelection(doc), []],
  ])("%s", (_case, selection, expected) => {
    expect(marked(selection, 2)).toEqual(expected);
  });
});

describe("blocks near the selection inside quotes", () => {
  // "a", then a quote holding q0…q4 and a quote inside it holding n0…n4, then "z": as quotes left open read.
  const paragraph = (text: string) => schema.node("paragraph", null, schema.text(text));
  const quote = (children: Node[]) => schema.node("blockquote", null, children);
  const inner = quote(["n0", "n1", "n2", "n3", "n4"].map(paragraph));
  const nested = schema.node("doc", null, [paragraph("a"), quote([...["q0", "q1", "q2", "q3", "q4"].map(paragraph), inner]), paragraph("z")]);
  const textOf = (node: Node | null | undefined) => (node?.type.name === "blockquote" ? `quote(${node.firstChild?.textContent})` : node?.textContent);

  it("marks the blocks around the caret at every level that holds it, the top-level block flagged", () => {
    let at = -1;
    nested.descendants((node, pos) => {
      if (node.isText && node.text === "n2") at = pos + 1;
    });
    const blocks = blocksNearSelection(nested, TextSelection.create(nested, at), 1).sort((a, b) => a.from - b.from);
    expect(blocks.map((block) => `${textOf(nested.nodeAt(block.from))}${block.caret ? "*" : ""}`)).toEqual([
      "a",
      "quote(q0)*",
      "q4",
      "quote(n0)",
      "n1",
      "n2",
      "n3",
      "z",
    ]);
    for (const block of blocks) expect(block.to).toBe(block.from + (nested.nodeAt(block.from)?.nodeSize ?? NaN));
  });
});

describe("Ctrl+Home and Ctrl+End", () => {
  const quoted: Node = schema.node("doc", null, [
    schema.node("horizontalRule"),
    schema.node("paragraph", null, schema.text("uno")),
    schema.node("blockquote", null, [schema.node("paragraph", null, schema.text("dos"))]),
  ]);
  const textEnd = quoted.content.size - 2;
  const closing: Node = schema.node("doc", null, [schema.node("paragraph", null, schema.text("uno")), schema.node("horizontalRule")]);

  it.each<[string, Node, Selection, "start" | "end", boolean, [number, number]]>([
    ["to the start from the middle", doc, TextSelection.create(doc, inside(10)), "start", false, [1, 1]],
    ["to the end from the middle", doc, TextSelection.create(doc, inside(10)), "end", false, [doc.content.size - 1, doc.content.size - 1]],
    ["extended to the start, the anchor kept", doc, TextSelection.create(doc, inside(10) + 1, inside(10)), "start", true, [inside(10) + 1, 1]],
    ["extended to the end, the anchor kept", doc, TextSelection.create(doc, inside(3)), "end", true, [inside(3), doc.content.size - 1]],
    ["from a whole-document selection, extended: its anchor is the start", doc, new AllSelection(doc), "end", true, [1, doc.content.size - 1]],
    ["to the start, past a rule (not selecting it), into the first text", quoted, TextSelection.create(quoted, textEnd), "start", false, [2, 2]],
    ["to the end, inside a quote", quoted, TextSelection.create(quoted, 3), "end", false, [textEnd, textEnd]],
    ["to the end, before a closing rule", closing, TextSelection.create(closing, 1), "end", false, [4, 4]],
  ])("%s", (_name, document, selection, end, extend, [anchor, head]) => {
    const moved = selectionAtDocumentEnd(document, selection, end, extend);
    expect([moved.anchor, moved.head]).toEqual([anchor, head]);
    expect(moved).toBeInstanceOf(TextSelection);
  });
});
