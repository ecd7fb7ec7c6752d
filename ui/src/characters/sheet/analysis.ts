// The character analysis: what is sent with the CHARACTER_ANALYSIS prompt and how the answer is read.
import { withoutJsonFences } from "@/ai";
import type { CharacterMetadata } from "@/data/characterMetadata";
import type { WorkingCharacter } from "./sheetRules";

export interface CharacterAnalysis {
  complexity?: number;
  analysis?: string;
  risks?: unknown;
  suggestions?: unknown;
  [field: string]: unknown;
}

export const ANALYSIS_DONE = "Análisis de personaje completado.";
export const ANALYSIS_FAILED = "Error al analizar el personaje.";

/** The prompt, a blank line, the heading and the character's data as JSON indented by two spaces. */
export function analysisInstructions(prompt: string, { row, metadata }: WorkingCharacter): string {
  const data = {
    name: row.name,
    role: row.role,
    vitals: metadata.vitals,
    traits: metadata.traits,
    psychology: metadata.psychology,
    biography: row.biography,
  };
  return `${prompt}\n\nDATOS DEL PERSONAJE:\n${JSON.stringify(data, null, 2)}`;
}

/**
 * Reads an answer: null for an empty one (nothing changes); otherwise the JSON object left after removing
 * code fences. An answer that is not a JSON object throws.
 */
export function readAnalysisAnswer(answer: string): CharacterAnalysis | null {
  if (answer.trim() === "") return null;
  const parsed: unknown = JSON.parse(withoutJsonFences(answer));
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) throw new Error("the analysis is not a JSON object");
  return parsed as CharacterAnalysis;
}

/** `vitals.complexity` takes the analysis's complexity when it is there and not zero. */
export function withComplexity(metadata: CharacterMetadata, analysis: CharacterAnalysis): CharacterMetadata {
  const complexity = Number(analysis.complexity);
  if (analysis.complexity === undefined || analysis.complexity === null || !Number.isFinite(complexity) || complexity === 0) return metadata;
  return { ...metadata, vitals: { ...metadata.vitals, complexity } };
}

/** A list of the answer as texts to show; nothing when it is not a list. */
export function textsOf(value: unknown): string[] {
  return Array.isArray(value) ? value.map((entry) => (typeof entry === "string" ? entry : JSON.stringify(entry))) : [];
}
