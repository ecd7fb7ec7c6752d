// @vitest-environment jsdom
import { getHTMLFromFragment, getSchema } from "@tiptap/core";
import { DOMParser as DocumentParser } from "@tiptap/pm/model";
import { describe, expect, it } from "vitest";
import { chapterHtml } from "./chapterHtml";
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
});
