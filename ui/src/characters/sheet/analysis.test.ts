import { describe, expect, it } from "vitest";
import { analysisInstructions, readAnalysisAnswer, withComplexity } from "./analysis";
import { buildWorking } from "./sheetRules";

const ANSWER = { complexity: 7, analysis: "Un héroe trágico.", risks: ["Demasiado perfecto"], suggestions: ["a", "b", "c"] };

describe("character analysis", () => {
  it("sends the prompt with the data object in its order, as JSON indented by two spaces", () => {
    const working = buildWorking({ name: "Elena", role: "Villano", biography: "Bio", metadata: "{}" });
    const text = analysisInstructions("PROMPT", working);
    const [prompt, rest] = text.split("\n\nDATOS DEL PERSONAJE:\n");
    expect(prompt).toBe("PROMPT");
    expect(Object.keys(JSON.parse(rest!))).toEqual(["name", "role", "vitals", "traits", "psychology", "biography"]);
    expect(rest).toContain('\n  "name": "Elena"');
  });

  it.each([
    ["plain JSON", JSON.stringify(ANSWER)],
    ["a JSON code fence", "```json\n" + JSON.stringify(ANSWER) + "\n```"],
    ["a fence without a line break, with blanks around", "  ```json" + JSON.stringify(ANSWER) + "```  "],
  ])("reads an answer in %s", (_case, answer) => {
    expect(readAnalysisAnswer(answer)).toEqual(ANSWER);
  });

  it.each([["Lo siento, no puedo."], ['["a"]'], ["```json\n{\"complexity\": 7,\n```"]])("refuses an answer that is not a JSON object: %j", (answer) => {
    expect(() => readAnalysisAnswer(answer)).toThrow();
  });

  it("changes nothing for an empty answer, and keeps the complexity for 0 or none", () => {
    expect(readAnalysisAnswer("  \n")).toBeNull();
    const { metadata } = buildWorking({ metadata: '{"vitals":{"complexity":4}}' });
    expect(withComplexity(metadata, { complexity: 0 }).vitals.complexity).toBe(4);
    expect(withComplexity(metadata, {}).vitals.complexity).toBe(4);
    expect(withComplexity(metadata, { complexity: 8 }).vitals.complexity).toBe(8);
  });
});
