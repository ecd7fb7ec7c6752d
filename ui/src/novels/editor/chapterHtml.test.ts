// @vitest-environment jsdom
import { getHTMLFromFragment, getSchema } from "@tiptap/core";
import { DOMParser as DocumentParser } from "@tiptap/pm/model";
import { describe, expect, it } from "vitest";
import { chapterHtml, prepareChapterHtml } from "./chapterHtml";
import { contentExtensions } from "./surface/extensions";

const schema = getSchema(contentExtensions());

function documentOf(html: string) {
  const holder = document.createElement("div");
  holder.innerHTML = html;
  return DocumentParser.fromSchema(schema).parse(holder);
}

describe("chapter HTML", () => {
  it.each([
    { name: "empty document", html: "" },
    { name: "paragraphs with marks and a link", html: '<p>Uno <strong>dos</strong> <em>tres</em> <u>c</u> <s>d</s> <code>e</code> <a href="https://example.org">f</a></p><p>fin</p>' },
    { name: "alignment", html: '<p style="text-align: center">a</p><h2 style="text-align: justify">b</h2><p>c</p>' },
    { name: "lists, quote, code, rule and break", html: "<ul><li><p>a</p></li></ul><ol><li><p>b</p></li></ol><blockquote><p>c</p></blockquote><pre><code>d &lt; e</code></pre><hr><p>f<br>g</p>" },
    { name: "characters that need escaping", html: "<p>&lt;b&gt; &amp; «» — … \u00a0</p>" },
  ])("$name: as the editor writes it", ({ html }) => {
    const doc = documentOf(html);
    expect(chapterHtml(doc)).toBe(getHTMLFromFragment(doc.content, schema));
  });

  it("follows a change made to one block of a document already written", () => {
    const before = documentOf("<p>uno</p><p>dos</p><p>tres</p>");
    chapterHtml(before);
    const after = before.replace(7, 7, documentOf("<p>X</p>").slice(1, 2));
    expect(chapterHtml(after)).toBe("<p>uno</p><p>dXos</p><p>tres</p>");
    expect(chapterHtml(after)).toBe(getHTMLFromFragment(after.content, schema));
  });

  it.each([
    { name: "one block per idle slice", blocksPerSlice: 1, slices: 5 },
    { name: "two blocks per idle slice", blocksPerSlice: 2, slices: 3 },
    { name: "all blocks in one slice", blocksPerSlice: 10, slices: 1 },
  ])("prepared ahead while idle ($name), then written as the editor writes it", ({ blocksPerSlice, slices }) => {
    const doc = documentOf('<h1>T</h1><p>uno <em>dos</em></p><blockquote><p>tres</p></blockquote><ul><li><p>cuatro</p></li></ul><p style="text-align: right">cinco &amp; seis</p>');
    let used = 0;
    for (;;) {
      used += 1;
      let budget = blocksPerSlice;
      if (prepareChapterHtml(doc, () => budget--)) break;
      expect(used).toBeLessThan(10);
    }
    expect(used).toBe(slices);
    expect(chapterHtml(doc)).toBe(getHTMLFromFragment(doc.content, schema));
  });

  it("prepares only the block an edit changed", () => {
    const before = documentOf("<p>uno</p><p>dos</p><p>tres</p>");
    expect(prepareChapterHtml(before, () => 1)).toBe(true);
    const after = before.replace(7, 7, documentOf("<p>X</p>").slice(1, 2));
    let asked = 0;
    expect(prepareChapterHtml(after, () => (asked++ === 0 ? 1 : 0))).toBe(true);
    expect(asked).toBe(1);
    expect(chapterHtml(after)).toBe("<p>uno</p><p>dXos</p><p>tres</p>");
  });
});
