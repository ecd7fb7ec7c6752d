import { describe, expect, it } from "vitest";
import { parseQuery, matchRanges } from "./query";
import { snippetOf, splitMarked } from "./results";

const marked = (segments: Array<{ text: string; hit: boolean }>) => segments.map((s) => (s.hit ? `[${s.text}]` : s.text)).join("");

describe("marked texts", () => {
  it.each([
    ["the index's marks", "el \u0002Íñigo\u0003 y \u0002Iñigo\u0003", "el [Íñigo] y [Iñigo]"],
    ["no mark", "texto\nllano", "texto llano"],
    ["a mark left open", "a \u0002b", "a [b]"],
  ])("%s", (_case, text, shown) => {
    expect(marked(splitMarked(text))).toBe(shown);
  });

  it("a snippet is the stretch around the first match, cut with ellipses", () => {
    const words = Array.from({ length: 40 }, (_, i) => `p${i}`);
    words[20] = "Dragones";
    const text = words.join(" ");
    expect(marked(snippetOf(text, matchRanges(text, parseQuery("drag")!)))).toBe(
      "…p15 p16 p17 p18 p19 [Dragones] p21 p22 p23 p24 p25 p26 p27 p28 p29 p30…",
    );
  });

  it("a short text is its own snippet, with every match marked", () => {
    const text = "Íñigo ve a íñigo";
    expect(marked(snippetOf(text, matchRanges(text, parseQuery("inigo")!)))).toBe("[Íñigo] ve a [íñigo]");
  });
});
