// @vitest-environment jsdom
import { getHTMLFromFragment, getSchema } from "@tiptap/core";
import { DOMParser as DocumentParser, type Node } from "@tiptap/pm/model";
import { describe, expect, it } from "vitest";
import { countWords } from "../wordCount";
import { contentExtensions, MAX_QUOTE_DEPTH } from "./extensions";

const schema = getSchema(contentExtensions());

function documentOf(html: string): Node {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return DocumentParser.fromSchema(schema).parse(holder);
}

function deepestQuote(doc: Node): number {
  let deepest = 0;
  doc.descendants((node, pos) => {
    if (node.type.name === "blockquote") {
      const $pos = doc.resolve(pos + 1);
      let depth = 0;
      for (let d = $pos.depth; d > 0; d--) if ($pos.node(d).type.name === "blockquote") depth += 1;
      deepest = Math.max(deepest, depth);
    }
  });
  return deepest;
}

const textOf = (doc: Node) => doc.textBetween(0, doc.content.size, " ");
const paragraphs = (count: number) => Array.from({ length: count }, (_, i) => `<p>párrafo ${i + 1} del faro</p>`);

describe("reading stored quotes", () => {
  it.each([1, MAX_QUOTE_DEPTH - 1, MAX_QUOTE_DEPTH, MAX_QUOTE_DEPTH + 1, 100])(
    "%i quotes left open nest at most as deep as allowed, every word kept",
    (open) => {
      const plain = paragraphs(open + 2);
      const unclosed = plain.map((paragraph, i) => (i > 0 && i <= open ? `<blockquote>${paragraph}` : paragraph)).join("");
      const doc = documentOf(unclosed);
      expect(deepestQuote(doc)).toBe(Math.min(open, MAX_QUOTE_DEPTH));
      expect(textOf(doc)).toBe(textOf(documentOf(plain.join(""))));
      expect(countWords(doc)).toBe(4 * (open + 2));
    },
  );

  it("keeps well-formed quotes up to the allowed depth exactly as stored", () => {
    let html = "<p>dentro</p>";
    for (let i = 0; i < MAX_QUOTE_DEPTH; i++) html = `<blockquote>${html}<p>nivel ${i}</p></blockquote>`;
    html = `<p>antes</p>${html}<p>después</p>`;
    const doc = documentOf(html);
    expect(deepestQuote(doc)).toBe(MAX_QUOTE_DEPTH);
    expect(getHTMLFromFragment(doc.content, schema)).toBe(html);
  });
});
