// The plot diagnosis: what is sent to the AI about the novel's plot, and the texts of its answer.
import type { Chapter } from "@/data/records";
import type { Connection } from "./boardRules";
import { chapterCast } from "./pathRules";

const INDENT = " ".repeat(12);

/** Every chapter of the novel and every stored connection, serialised compactly inside the fixed prompt. */
export function diagnosisPrompt(
  chapters: readonly Pick<Chapter, "id" | "title" | "summary" | "characters">[],
  connections: readonly Pick<Connection, "source" | "target" | "label">[],
): string {
  const plot = {
    chapters: chapters.map((chapter) => ({
      id: chapter.id,
      title: chapter.title ?? null,
      summary: chapter.summary ?? null,
      characters: chapterCast(chapter),
    })),
    connections: connections.map((connection) => ({ from: connection.source, to: connection.target, label: connection.label })),
  };
  return [
    "Actúa como un analista literario experto. Analiza el siguiente mapa de trama:",
    `${INDENT}${JSON.stringify(plot)}`,
    INDENT,
    `${INDENT}Busca agujeros de guion, inconsistencias en personajes o tramas que mueren sin resolución. `,
    `${INDENT}Responde brevemente con 3 puntos clave (Usa emojis).`,
  ].join("\n");
}

export const DIAGNOSIS_DIALOG = { title: "Diagnóstico de Trama (IA)", confirmText: "Entendido" } as const;
export const DIAGNOSIS_NO_ANSWER = "Es necesario configurar una API Key para usar esta función.";
export const DIAGNOSIS_FAILED = "Error en el diagnóstico";
