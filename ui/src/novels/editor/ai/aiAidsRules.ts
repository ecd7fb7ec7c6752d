// The chapter's AI aids as plain rules: the style tools, the texts, the length checks and the context some
// tools append to their prompt.
import { AI_PROMPTS, type AiPromptKey } from "@/ai";
import type { Character } from "@/data/records";
import { sameId } from "@/data/ids";
import { safeParse } from "@/data/safeParse";

export type StyleToolId = "spellcheck" | "lore" | "next" | "twist" | "staging" | "pacing" | "style" | "reps" | "struct" | "verbs";

export interface StyleTool {
  id: StyleToolId;
  label: string;
  prompt: AiPromptKey;
}

/** In display order. */
export const STYLE_TOOLS: readonly StyleTool[] = [
  { id: "spellcheck", label: "Corrección Ortográfica", prompt: "FULL_SPELLCHECK" },
  { id: "lore", label: "Consistencia de Mundo", prompt: "LORE_CHECK" },
  { id: "next", label: "Asistente: ¿Qué sigue?", prompt: "WHAT_NEXT" },
  { id: "twist", label: "Giro Inesperado", prompt: "PLOT_TWIST" },
  { id: "staging", label: "Puesta en Escena", prompt: "SCENE_STAGING" },
  { id: "pacing", label: "Análisis de Ritmo", prompt: "PACING_ANALYSIS" },
  { id: "style", label: "Voz Narrativa", prompt: "STYLE_AND_VOICE" },
  { id: "reps", label: "Repeticiones", prompt: "REPETITIONS" },
  { id: "struct", label: "Diversidad de Oraciones", prompt: "SENTENCE_STRUCTURE" },
  { id: "verbs", label: "Adverbios/Verbos", prompt: "ADVERBS_AND_WEAK_VERBS" },
];

const PROMPT_OF = Object.fromEntries(STYLE_TOOLS.map((tool) => [tool.id, tool.prompt])) as Record<StyleToolId, AiPromptKey>;

export const AI_AID_TEXTS = {
  summaryTooShort: "Escribe un poco más para poder resumir el capítulo.",
  summaryEmpty: "La IA no devolvió ningún resumen.",
  summaryDone: "Resumen generado correctamente",
  summaryFailed: "Error al generar el resumen",
  styleTooShort: "Escribe un poco más antes de analizar el estilo.",
  styleFailed: "Error en el análisis",
  correctionApplied: "Corrección aplicada al texto",
} as const;

export const SUMMARY_MIN_CHARS = 50;
export const STYLE_MIN_CHARS = 10;

/** The text without markup: every run from "<" up to and including the next ">" (or the end) goes. */
export function plainTextOf(html: string): string {
  return html.replace(/<[^>]*(?:>|$)/g, "").trim();
}

export const canSummarise = (html: string) => plainTextOf(html).length >= SUMMARY_MIN_CHARS;
export const canAnalyseStyle = (html: string) => plainTextOf(html).length >= STYLE_MIN_CHARS;

/** The message of a failure, or `fallback` when it carries none. */
export function failureMessage(error: unknown, fallback: string): string {
  return error instanceof Error && error.message !== "" ? error.message : fallback;
}

/** A scene character as the context blocks use it. */
export interface SceneCharacter {
  name: string;
  nicknames: string;
  rank: string;
  biography: string | null;
  metadata: Record<string, unknown>;
}

function textOf(value: unknown): string {
  if (typeof value === "string") return value;
  if (typeof value === "number" && Number.isFinite(value)) return String(value);
  return "";
}

function detailsOf(character: Character): SceneCharacter {
  const parsed = safeParse<unknown>(character.metadata, {});
  const metadata = typeof parsed === "object" && parsed !== null && !Array.isArray(parsed) ? (parsed as Record<string, unknown>) : {};
  const vitals = typeof metadata.vitals === "object" && metadata.vitals !== null ? (metadata.vitals as Record<string, unknown>) : {};
  return {
    name: textOf(character.name),
    nicknames: textOf(vitals.nicknames),
    rank: textOf(vitals.rank),
    biography: character.biography ?? null,
    metadata,
  };
}

/** The cast members (in cast order) the chapter lists as present in the scene. */
export function sceneCharacters(cast: readonly Character[], inScene: readonly number[]): SceneCharacter[] {
  return cast.filter((member) => inScene.some((id) => sameId(id, member.id))).map(detailsOf);
}

function loreBlock(character: SceneCharacter): string {
  const nicknames = character.nicknames !== "" ? ` (Apodos: ${character.nicknames})` : "";
  const rank = character.rank !== "" ? ` [RANGO: ${character.rank}]` : "";
  return [
    `PERSONAJE: ${character.name}${nicknames}${rank}`,
    `BIO: ${character.biography === null ? "null" : character.biography}`,
    `NOTAS: ${JSON.stringify(character.metadata)}`,
  ].join("\n");
}

function sceneMention(character: SceneCharacter): string {
  const rank = character.rank !== "" ? `${character.rank} ` : "";
  const nicknames = character.nicknames !== "" ? ` (${character.nicknames})` : "";
  return `${rank}${character.name}${nicknames}`;
}

export interface ToolContext {
  scene: readonly SceneCharacter[];
  objective: string | null | undefined;
  lexiconWords: readonly string[];
}

/** The instructions a tool sends: its prompt, and for three tools the context block after it. */
export function toolPrompt(tool: StyleToolId, context: ToolContext): string {
  const prompt = AI_PROMPTS[PROMPT_OF[tool]];
  switch (tool) {
    case "lore":
      return `${prompt}\n\nINFORMACIÓN DE CONTEXTO (LORE):\n${context.scene.map(loreBlock).join("\n\n---\n\n")}`;
    case "next":
      return (
        `${prompt}\n\nOBJETIVO DE LA ESCENA: ${context.objective || "Sin objetivo definido"}\n` +
        `PERSONAJES EN ESCENA: ${context.scene.map(sceneMention).join(", ")}`
      );
    case "spellcheck":
      return `${prompt}\n\nPALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): ${context.lexiconWords.join(", ")}`;
    default:
      return prompt;
  }
}
