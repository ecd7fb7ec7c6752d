// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { sanitizeAnswerHtml } from "./answerHtml";

describe("sanitizeAnswerHtml", () => {
  it.each([
    ["an image with a handler", '<p>a</p><img src=x onerror="alert(1)">', "<p>a</p>"],
    ["a script", "<p>a</p><script>alert(1)</script>", "<p>a</p>"],
    ["a handler on allowed markup", '<p onclick="alert(1)">a</p>', "<p>a</p>"],
    ["a frame", '<iframe src="https://example.com"></iframe><p>a</p>', "<p>a</p>"],
    ["a style sheet", "<style>body{display:none}</style><p>a</p>", "<p>a</p>"],
    ["a style that loads a picture", '<p style="background:url(https://example.com/x.png)">a</p>', "<p>a</p>"],
    ["a script link", '<a href="javascript:alert(1)">a</a>', "<a>a</a>"],
    ["svg with a handler", '<svg onload="alert(1)"><circle r="1"/></svg><p>a</p>', "<p>a</p>"],
  ])("drops %s", (_, html, expected) => {
    expect(sanitizeAnswerHtml(html)).toBe(expected);
  });

  it("keeps the chapter's own formatting", () => {
    const html =
      '<h2>Título</h2><p style="text-align: center">Uno <strong>dos</strong> <em>tres</em> <u>c</u> <s>d</s></p>' +
      '<ul><li>a</li></ul><blockquote><p>cita</p></blockquote><pre><code>x</code></pre><hr><p>a<br>b <a href="https://example.com">web</a></p>';
    expect(sanitizeAnswerHtml(html)).toBe(html);
  });
});
