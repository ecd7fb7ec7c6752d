import { describe, expect, it } from "vitest";
import type { DocBlock } from "./model";
import { availableRules, chapterLineKind, mergeWithNext, splitAt, splitDocument, suggestedRule, titleBlockIndex, type SplitRule } from "./splitRules";

describe("chapter lines", () => {
  it.each([
    ["Capítulo 3", "chapter"],
    ["CAPÍTULO III", "chapter"],
    ["Capítulo tres", "chapter"],
    ["capitulo treinta y dos", "chapter"],
    ["Capítulo Dos", "chapter"],
    ["Capítulo 3: La huida", "chapter"],
    ["Capítulo primero. El viaje", "chapter"],
    ["Prólogo", "chapter"],
    ["EPÍLOGO", "chapter"],
    ["Epílogo — Diez años después", "chapter"],
    ["--- LA HUIDA ---", "chapter"],
    ["Parte I", "part"],
    ["LIBRO SEGUNDO", "part"],
    ["Capítulo tres fue el más largo de su vida.", null],
    ["Capítulo", null],
    ["Capítulo mil", null],
    ["El capítulo 3", null],
    ["Parte del problema era ella", null],
    ["", null],
  ])("%s → %s", (line, kind) => {
    expect(chapterLineKind(line)).toBe(kind);
  });
});

let section = 0;
const b = (kind: DocBlock["kind"], text: string, level = 0, words = text.split(" ").filter(Boolean).length): DocBlock => ({ kind, level, text, html: `<x>${text}</x>`, words, section });
const h = (level: number, text: string) => b("heading", text, level);
const p = (text: string) => b("paragraph", text);
const doc = (blocks: DocBlock[], sections = 1) => ({ blocks, sections: Array.from({ length: sections }, () => ({ title: null })), description: null, title: null });
const titles = (blocks: DocBlock[], rule: SplitRule, takeDescription = false) => splitDocument(doc(blocks), rule, { takeDescription }).chapters.map((c) => c.title);

describe("the book's title and the chapters' headings", () => {
  it.each([
    { name: "one h1 over h2s", blocks: [h(1, "Libro"), h(2, "Uno"), p("a"), h(2, "Dos"), p("b")], title: 0, rule: { kind: "headings", level: 2 } },
    { name: "two h1s: no title", blocks: [h(1, "Uno"), p("a"), h(1, "Dos"), p("b")], title: -1, rule: { kind: "headings", level: 1 } },
    { name: "words before the only h1: no title", blocks: [p("dedicatoria"), h(1, "Uno"), p("a")], title: -1, rule: { kind: "headings", level: 1 } },
    { name: "one heading and chapter lines", blocks: [h(1, "Libro"), p("Capítulo 1"), p("a")], title: 0, rule: { kind: "lines" } },
    { name: "nothing", blocks: [p("a"), p("b")], title: -1, rule: { kind: "none" } },
  ] as const)("$name", ({ blocks, title, rule }) => {
    expect(titleBlockIndex(blocks)).toBe(title);
    expect(suggestedRule(doc([...blocks]))).toEqual(rule);
  });

  it("parts above the chapters' level open the next chapter's title; a part with text of its own stays a chapter", () => {
    const blocks = [h(1, "Parte I"), h(2, "Uno"), p("a"), h(1, "Parte II"), p("intro"), h(2, "Dos"), p("b")];
    expect(titles(blocks, { kind: "headings", level: 2 })).toEqual(["Parte I — Uno", "Parte II", "Dos"]);
    expect(titles(blocks, { kind: "headings", level: 1 })).toEqual(["Parte I", "Parte II"]);
  });

  it("text before the first chapter: a chapter of its own, or the description when it is one paragraph under the title", () => {
    expect(titles([h(1, "Libro"), p("Una novela."), h(2, "Uno"), p("a")], { kind: "headings", level: 2 })).toEqual(["Preliminares", "Uno"]);
    const split = splitDocument(doc([h(1, "Libro"), p("Una novela."), h(2, "Uno"), p("a")]), { kind: "headings", level: 2 }, { takeDescription: true });
    expect(split.description).toBe("Una novela.");
    expect(split.chapters.map((c) => c.title)).toEqual(["Uno"]);
  });

  it("a separator cuts where it stands and is left out; chapters are numbered", () => {
    const blocks = [p("a"), p("* * *"), p("b"), b("rule", ""), p("c"), p("#"), p("d")];
    expect(titles(blocks, { kind: "separator", mark: "***" })).toEqual(["Capítulo 1", "Capítulo 2", "Capítulo 3"]);
    expect(titles(blocks, { kind: "separator", mark: "#" })).toEqual(["Capítulo 1", "Capítulo 2"]);
    expect(availableRules(doc(blocks)).map((rule) => rule.kind)).toEqual(["separator", "none"]);
  });

  it("an EPUB's documents: the title page is left out, the table of contents names the chapters", () => {
    section = 0;
    const cover = [h(1, "Libro")];
    section = 1;
    const one = [h(2, "Uno"), p("a b")];
    section = 2;
    const two = [p("c")];
    const epub = { blocks: [...cover, ...one, ...two], sections: [{ title: "Cubierta" }, { title: "Uno" }, { title: "Dos" }], description: null, title: "Libro" };
    section = 0;
    const { chapters } = splitDocument(epub, { kind: "sections" }, { takeDescription: true });
    expect(chapters).toEqual([
      { title: "Uno", start: 2, end: 3 },
      { title: "Dos", start: 3, end: 4 },
    ]);
  });
});

describe("the writer's changes", () => {
  const blocks = [h(2, "Uno"), p("a"), p("b"), h(2, "Nuevo"), p("c"), p("d")];
  const chapters = [{ title: "Uno", start: 1, end: 6 }];
  it.each([
    { name: "at a heading: it names the new chapter", at: 3, result: [{ title: "Uno", start: 1, end: 3 }, { title: "Nuevo", start: 4, end: 6 }] },
    { name: "at a paragraph", at: 2, result: [{ title: "Uno", start: 1, end: 2 }, { title: "Uno (continuación)", start: 2, end: 6 }] },
    { name: "at the chapter's first block: nothing", at: 1, result: chapters },
    { name: "past its end: nothing", at: 6, result: chapters },
  ])("split $name", ({ at, result }) => {
    expect(splitAt(chapters, blocks, 0, at)).toEqual(result);
  });

  it("merging keeps the first title and the second's heading as text; the last chapter has no next", () => {
    const two = [{ title: "Uno", start: 1, end: 3 }, { title: "Nuevo", start: 4, end: 6 }];
    expect(mergeWithNext(two, 0)).toEqual([{ title: "Uno", start: 1, end: 6 }]);
    expect(mergeWithNext(two, 1)).toEqual(two);
  });
});
