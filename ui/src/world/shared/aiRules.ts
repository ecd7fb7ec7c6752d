// The "IA" button of every sheet: the instructions sent, and reading the JSON answer.
import { withoutJsonFences } from "@/ai";
import { isObject, type Obj } from "./sheetRules";

/** The kind's prompt, a blank line, the data heading and the data as JSON indented by two spaces. */
export function instructionsWithData(prompt: string, heading: string, data: unknown): string {
  return `${prompt}\n\n${heading}\n${JSON.stringify(data, null, 2)}`;
}

/** Prompts written around their data: every line after the first begins with twelve spaces. */
export function indentedPrompt(lines: readonly string[]): string {
  return lines.map((line, index) => (index === 0 ? line : `            ${line}`)).join("\n");
}

export interface Analysis {
  /** The answer's text (`feedback`, or what the kind reads instead). */
  text: string | null;
  /** Null when the answer's list is not a list (the list is then not shown). */
  risks: string[] | null;
  suggestions: string[] | null;
}

/** Fences removed, trimmed, parsed; anything but a JSON object is a failure. */
export function parseAnswer(answer: string): Obj {
  const parsed: unknown = JSON.parse(withoutJsonFences(answer));
  if (!isObject(parsed)) throw new Error("the answer is not a JSON object");
  return parsed;
}

const asList = (value: unknown): string[] | null => (Array.isArray(value) ? value.map((entry) => (typeof entry === "string" ? entry : JSON.stringify(entry))) : null);

/** The panel's content: the first text among `textKeys` (else `fallbackText`), and the two lists. */
export function readAnalysis(answer: Obj, textKeys: readonly string[] = ["feedback"], fallbackText: string | null = null): Analysis {
  const key = textKeys.find((candidate) => typeof answer[candidate] === "string" && answer[candidate] !== "");
  return {
    text: key === undefined ? fallbackText : (answer[key] as string),
    risks: asList(answer.risks),
    suggestions: asList(answer.suggestions),
  };
}
