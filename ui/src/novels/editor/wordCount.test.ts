// @vitest-environment jsdom
import { getSchema } from "@tiptap/core";
import { DOMParser as DocumentParser } from "@tiptap/pm/model";
import { describe, expect, it } from "vitest";
import { contentExtensions } from "./surface/extensions";
import { countWords, countWordsInText } from "./wordCount";

const schema = getSchema(contentExtensions());

function documentOf(html: string) {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return DocumentParser.fromSchema(schema).parse(holder);
}

describe("word count of a chapter", () => {
  it.each([
    { name: "empty document", html: "", words: 0 },
    { name: "empty paragraph", html: "<p></p>", words: 0 },
    { name: "two one-word paragraphs", html: "<p>Hola</p><p>mundo</p>", words: 2 },
    { name: "words joined by an em dash", html: "<p>sí—no</p>", words: 1 },
    { name: "« word » with spaces", html: "<p>« palabra »</p>", words: 3 },
    { name: "a lone dash between spaces", html: "<p>uno — dos</p>", words: 3 },
    { name: "no-break space does not separate", html: "<p>uno\u00a0dos</p>", words: 1 },
    { name: "line feed in code does not separate", html: "<pre><code>uno\ndos</code></pre>", words: 1 },
    { name: "line break separates", html: "<p>uno<br>dos</p>", words: 2 },
    { name: "rule separates", html: "<p>uno</p><hr><p>dos</p>", words: 2 },
    { name: "marks do not separate", html: "<p>pala<strong>bra</strong> <em>otra</em></p>", words: 2 },
    { name: "list items are blocks", html: "<ul><li><p>uno</p></li><li><p>dos</p></li></ul>", words: 2 },
    { name: "nested blocks in a quote", html: "<blockquote><p>a</p><p>b c</p></blockquote><h2>Fin</h2>", words: 4 },
    { name: "runs of spaces", html: "<p>  uno   dos  </p>", words: 2 },
  ])("$name: $words", ({ html, words }) => {
    expect(countWords(documentOf(html))).toBe(words);
  });

  it("does not separate at a tab inside a paragraph", () => {
    // Parsing HTML folds tabs into spaces, so this document is built directly.
    const doc = schema.nodeFromJSON({ type: "doc", content: [{ type: "paragraph", content: [{ type: "text", text: "uno\tdos tres" }] }] });
    expect(countWords(doc)).toBe(2);
  });

  it("counts a changed document again where it changed", () => {
    const before = documentOf("<p>uno dos</p><p>tres</p>");
    expect(countWords(before)).toBe(3);
    const paragraph = before.child(1);
    const after = before.replace(
      before.child(0).nodeSize + 1,
      before.child(0).nodeSize + paragraph.nodeSize - 1,
      documentOf("<p>tres cuatro cinco</p>").slice(1, 18),
    );
    expect(countWords(after)).toBe(5);
  });

  it("reads plain text by the same rule", () => {
    expect(countWordsInText(" a  b\u00a0c\td ")).toBe(2);
  });
});
