import { describe, expect, it } from "vitest";
import { stripAnswerFence, withoutJsonFences } from "./answers";

describe("stripAnswerFence", () => {
  it.each([
    ["a fence marked html", "```html\n<p>Hola</p>\n```", "<p>Hola</p>"],
    ["a fence marked html, blanks around", "  \n```html\n<p>Hola</p>\n```\n ", "<p>Hola</p>"],
    ["a bare fence", "```\nTexto\n```", "Texto"],
    ["fences with no line breaks", "```html<p>a</p>```", "<p>a</p>"],
    ["an opening fence only", "```html\n<p>a</p>", "<p>a</p>"],
    ["only a closing fence: kept", "<p>a</p>\n```", "<p>a</p>\n```"],
    ["a fence in the middle: kept", "Mira:\n```\ncódigo\n```", "Mira:\n```\ncódigo\n```"],
    ["a bare fence keeps the language word", "```json\n{}\n```", "json\n{}"],
    ["nothing to strip", "  Tres caminos.  ", "Tres caminos."],
    ["Windows line breaks", "```html\r\n<p>a</p>\r\n```", "<p>a</p>"],
  ])("%s", (_, answer, expected) => {
    expect(stripAnswerFence(answer)).toBe(expected);
  });
});

describe("withoutJsonFences", () => {
  it.each([
    ['```json\n{"complexity": 7}\n```', '{"complexity": 7}'],
    ['```\n{"a": 1}\n```  ', '{"a": 1}'],
    ['  {"a": 1}  ', '{"a": 1}'],
  ])("%j", (answer, expected) => {
    expect(withoutJsonFences(answer)).toBe(expected);
    expect(() => JSON.parse(withoutJsonFences(answer))).not.toThrow();
  });
});
