import { describe, expect, it } from "vitest";
import { htmlText } from "./htmlText";

// The same rule as the host's html_text(), which the database's index uses.
describe("the text of a chapter's HTML", () => {
  it.each([
    ["paragraphs stay apart", "<p>uno</p><p>dos</p>", "uno\ndos"],
    ["inline marks do not split a word", "<p><em>dra</em>gones y <strong>Íñigo</strong></p>", "dragones y Íñigo"],
    ["a line break separates", "linea<br>otra", "linea\notra"],
    ["attributes never show", '<h2 style="text-align: center" title="a>b">Escena</h2>', "Escena"],
    ["named entities", "sal &amp; pimienta&nbsp;y &lt;p&gt; acci&oacute;n", "sal & pimienta y <p> acción"],
    ["numeric entities", "&#205;&#xF1;igo", "Íñigo"],
    ["an unknown or unfinished entity stays text", "&bogus; y & solo", "&bogus; y & solo"],
    ["comments vanish", "a<!-- nota -->b", "ab"],
    ["a lone less-than sign is text", "a < b y 3<4", "a < b y 3<4"],
    ["an unclosed tag ends the text", 'texto<p class="x', "texto"],
    ["nested lists", "<ul><li><p>uno</p></li><li><p>dos</p></li></ul>", "uno\ndos"],
  ])("%s", (_rule, html, text) => {
    expect(htmlText(html)).toBe(text);
  });
});
