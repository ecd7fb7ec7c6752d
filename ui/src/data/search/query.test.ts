import { describe, expect, it } from "vitest";
import { foldText, matchesAll, matchRanges, parseQuery, toMatchExpression } from "./query";

// One row per rule: what the writer types, the expression the index gets (null: no search), a text the
// same query finds in the fallback store and one it must not find.
const CASES: Array<{ rule: string; typed: string; expression: string | null; finds?: string; misses?: string }> = [
  { rule: "accents and ñ fold away", typed: "inigo", expression: '"inigo"*', finds: "Íñigo llegó", misses: "Iago" },
  { rule: "accents typed match plain text", typed: "acción", expression: '"accion"*', finds: "la accion", misses: "acto" },
  { rule: "case does not matter", typed: "DRAGÓN", expression: '"dragon"*', finds: "un dragón", misses: "drago" },
  { rule: "a word matches as a prefix", typed: "drag", expression: '"drag"*', finds: "los dragones", misses: "el dron" },
  { rule: "a prefix matches at a word's start only", typed: "ones", expression: '"ones"*', misses: "los dragones" },
  { rule: "all words are required", typed: "espada rota", expression: '"espada"* "rota"*', finds: "rota quedó la espada", misses: "la espada" },
  { rule: "a phrase in quotes matches in order", typed: '"espada rota"', expression: '"espada rota"', finds: "la Espada Rota", misses: "rota la espada" },
  { rule: "a phrase matches whole words", typed: '"espada ro"', expression: '"espada ro"', misses: "espada rota" },
  { rule: "typographic quotes make a phrase", typed: "«la torre»", expression: '"la torre"', finds: "en la torre", misses: "la gran torre" },
  { rule: "a phrase next to words", typed: 'mar "la torre"', expression: '"mar"* "la torre"', finds: "la torre del mar" },
  { rule: "a lone quote is not syntax", typed: '"', expression: null },
  { rule: "an open quote counts its words one by one", typed: '"espada ro', expression: '"espada"* "ro"*', finds: "rota la espada" },
  { rule: "an asterisk is not an operator", typed: "dra*", expression: '"dra"*', finds: "dragón" },
  { rule: "a minus does not exclude", typed: "-dragon", expression: '"dragon"*', finds: "dragón" },
  { rule: "NEAR, AND, OR and NOT are words", typed: "NEAR(a b) OR NOT", expression: '"near"* "a" "b" "or"* "not"*', finds: "near a b or not" },
  { rule: "a word of one letter matches whole, from two letters on as a prefix", typed: "y dr", expression: '"y" "dr"*', finds: "Y los dragones", misses: "yo con los dragones" },
  { rule: "parentheses and colons are not syntax", typed: "(title: capa)", expression: '"title"* "capa"*' },
  { rule: "column filters and carets are not syntax", typed: "^body:{x}", expression: '"body"* "x"' },
  { rule: "only punctuation searches nothing", typed: " ¿¡—…!? ", expression: null },
  { rule: "apostrophes split words as the index does", typed: "l'eau", expression: '"l" "eau"*', finds: "L'Eau" },
  { rule: "numbers are words", typed: "1492", expression: '"1492"*', finds: "en 1492" },
];

describe("the query the writer types", () => {
  it.each(CASES)("$rule", ({ typed, expression, finds, misses }) => {
    const query = parseQuery(typed);
    expect(query === null ? null : toMatchExpression(query)).toBe(expression);
    if (finds !== undefined) expect(matchesAll([finds], query!)).toBe(true);
    if (misses !== undefined) expect(matchesAll([misses], query!)).toBe(false);
  });

  it("folds decomposed accents like composed ones", () => {
    expect(foldText("Íñigo")).toBe("inigo");
    expect(foldText("I\u0301n\u0303igo")).toBe("inigo");
    expect(matchesAll(["I\u0301n\u0303igo"], parseQuery("íñigo")!)).toBe(true);
  });

  it("gives the places of every match in the original text", () => {
    const text = "Íñigo vio a íñigo; la espada rota.";
    expect(matchRanges(text, parseQuery('inigo "espada rota"')!)).toEqual([
      { start: 0, end: 5 },
      { start: 12, end: 17 },
      { start: 22, end: 33 },
    ]);
  });
});
