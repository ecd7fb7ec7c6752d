import { getSchema } from "@tiptap/core";
import { describe, expect, it } from "vitest";
import { contentExtensions } from "./extensions";
import { textInRange } from "./inserts";

const schema = getSchema(contentExtensions());
const text = (value: string) => schema.text(value);
const br = () => schema.node("hardBreak");
const paragraph = (...children: ReturnType<typeof text>[]) => schema.node("paragraph", null, children);

describe("the text of a selection, as the lexicon takes it", () => {
  it.each([
    ["a line break is a space", [paragraph(text("Primera"), br(), text("segunda"))], "Primera segunda"],
    ["two line breaks are one space", [paragraph(text("uno"), br(), br(), text("dos"))], "uno dos"],
    ["blocks are parted by a space", [paragraph(text("Aldea")), paragraph(text("Gris"))], "Aldea Gris"],
    ["a break at the end is trimmed", [paragraph(text("Kael"), br())], "Kael"],
  ])("%s", (_, blocks, expected) => {
    const doc = schema.node("doc", null, blocks);
    expect(textInRange(doc, 0, doc.content.size)).toBe(expected);
  });
});
