import { describe, expect, it } from "vitest";
import { indentedPrompt, instructionsWithData, parseAnswer, readAnalysis } from "./aiRules";

describe("instructions", () => {
  it("append the heading and the data indented by two spaces after a blank line", () => {
    expect(instructionsWithData("Analiza.", "DATOS DEL LUGAR:", { name: "Valle", metadata: { a: [1] } })).toBe(
      'Analiza.\n\nDATOS DEL LUGAR:\n{\n  "name": "Valle",\n  "metadata": {\n    "a": [\n      1\n    ]\n  }\n}',
    );
  });

  it("indent every line after the first by twelve spaces", () => {
    expect(indentedPrompt(["Uno", "", "Tres"])).toBe("Uno\n            \n            Tres");
  });
});

describe("reading an answer", () => {
  it.each([
    ["a bare object", '{"feedback":"Bien"}'],
    ["a JSON fence", '```json\n{"feedback":"Bien"}\n```'],
    ["a bare fence with blanks", '  ```\n{"feedback":"Bien"}```  '],
  ])("accepts %s", (_, answer) => {
    expect(parseAnswer(answer)).toEqual({ feedback: "Bien" });
  });

  it.each([
    ["prose", "Este lugar es muy interesante."],
    ["a list", '["a"]'],
    ["a quoted text", '"Bien"'],
  ])("refuses %s", (_, answer) => {
    expect(() => parseAnswer(answer)).toThrow();
  });

  it.each([
    { what: "feedback and both lists", answer: { feedback: "F", risks: ["r"], suggestions: ["s"] }, read: { text: "F", risks: ["r"], suggestions: ["s"] } },
    { what: "a list that is not a list is not shown", answer: { feedback: "F", risks: "r" }, read: { text: "F", risks: null, suggestions: null } },
    { what: "no text at all", answer: { risks: [] }, read: { text: null, risks: [], suggestions: null } },
  ])("$what", ({ answer, read }) => {
    expect(readAnalysis(answer)).toEqual(read);
  });

  it("falls back along the kind's text keys", () => {
    expect(readAnalysis({ analysis: "A" }, ["feedback", "analysis"], "Sin análisis detallado.").text).toBe("A");
    expect(readAnalysis({}, ["feedback", "analysis"], "Sin análisis detallado.").text).toBe("Sin análisis detallado.");
  });
});
