import { describe, expect, it } from "vitest";
import { chapterParagraphs } from "./paragraphs";

describe("chapterParagraphs", () => {
  it.each([
    ["empty content", "", []],
    ["null content", null, []],
    ["two p, one empty", "<p>Hola</p><p></p>", ["Hola"]],
    ["blank p dropped, others untrimmed", "<p>  </p><p> dos </p>", [" dos "]],
    ["three lines by line breaks", "uno<br>dos<br/>tres", ["uno", "dos", "tres"]],
    ["line breaks only", "<br><br><br>", []],
    ["a line break inside a block stays a line break", "<p>a<br>b</p>", ["a\nb"]],
    ["line breaks at a block's ends break nothing", "<p><br>a<br></p>", ["a"]],
    ["a newline in the markup is a space", "<p>a\nb</p>", ["a b"]],
    ["formatting is dropped", "<p>Era <strong>muy</strong> <em>tarde</em></p>", ["Era muy tarde"]],
    ["headings h1 to h3 are paragraphs", "<h1>A</h1><h2>B</h2><h3>C</h3><h4>D</h4>", ["A", "B", "C"]],
    ["text outside blocks is lost when blocks exist", "suelto<p>dentro</p>", ["dentro"]],
    ["entities become characters", "<p>Tom &amp; Jerry &laquo;sí&raquo;</p>", ["Tom & Jerry «sí»"]],
    ["tag names in any case", "<P>uno</P><DIV>dos</DIV>", ["uno", "dos"]],
    ["line breaks in any case", "uno<BR>dos", ["uno", "dos"]],
    ["line break nested in an inline element", "<b>uno<br>dos</b>", ["uno", "dos"]],
    ["nested blocks give each text once", "<div><p>uno</p><p>dos</p></div>", ["uno", "dos"]],
    ["text around a nested block keeps its order", "<div>antes<p>medio</p>después</div>", ["antes", "medio", "después"]],
    ["deep nesting", "<div><div><p>a</p></div><p>b</p></div><p>c</p>", ["a", "b", "c"]],
    ["list items outside blocks are lost", "<p>x</p><ul><li>y</li></ul>", ["x"]],
  ])("%s", (_, html, expected) => {
    expect(chapterParagraphs(html)).toEqual(expected);
  });
});
