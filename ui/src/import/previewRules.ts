// The preview's words: what was simplified, the names of the rules, the totals, the progress.
import type { ImportTarget } from "@/data/stores/manuscripts";
import type { Simplified } from "./model";
import type { SplitRule } from "./splitRules";

type Forms = [one: string, many: string];

const SIMPLIFIED_TEXTS: Record<keyof Simplified, Forms> = {
  footnotes: ["nota al pie convertida en texto", "notas al pie convertidas en texto"],
  tables: ["tabla convertida en texto", "tablas convertidas en texto"],
  comments: ["comentario omitido", "comentarios omitidos"],
  changes: ["cambio controlado aceptado", "cambios controlados aceptados"],
  fields: ["campo convertido en texto", "campos convertidos en texto"],
  pictures: ["imagen omitida", "imágenes omitidas"],
  deepLists: ["lista de más de 8 niveles aplanada", "listas de más de 8 niveles aplanadas"],
  other: ["elemento sin equivalente convertido en texto", "elementos sin equivalente convertidos en texto"],
};

const grouped = (n: number) => n.toLocaleString("es-ES");

/** One line per kind of simplification: "3 notas al pie convertidas en texto". */
export function simplificationNotes(simplified: Simplified): string[] {
  return (Object.keys(SIMPLIFIED_TEXTS) as Array<keyof Simplified>)
    .filter((key) => simplified[key] > 0)
    .map((key) => `${grouped(simplified[key])} ${SIMPLIFIED_TEXTS[key][simplified[key] === 1 ? 0 : 1]}`);
}

export function ruleKey(rule: SplitRule): string {
  return rule.kind === "headings" ? `headings:${rule.level}` : rule.kind;
}

export function ruleLabel(rule: SplitRule): string {
  switch (rule.kind) {
    case "sections":
      return "Un capítulo por documento del libro";
    case "headings":
      return `En cada título de nivel ${rule.level}`;
    case "lines":
      return "En las líneas «Capítulo…», «Prólogo», «Epílogo», «Parte…»";
    case "separator":
      return "En cada separador";
    case "none":
      return "Todo en un solo capítulo";
  }
}

export function totalsLine(chapters: number, words: number): string {
  return `${grouped(chapters)} ${chapters === 1 ? "capítulo" : "capítulos"} · ${grouped(words)} ${words === 1 ? "palabra" : "palabras"}`;
}

export function wordsLabel(words: number): string {
  return `${grouped(words)} ${words === 1 ? "palabra" : "palabras"}`;
}

export function confirmText(chapters: number): string {
  return chapters === 1 ? "Importar 1 capítulo" : `Importar ${grouped(chapters)} capítulos`;
}

export function doneToast(chapters: number, target: ImportTarget["kind"]): string {
  const what = chapters === 1 ? "1 capítulo" : `${grouped(chapters)} capítulos`;
  return target === "new" ? `Manuscrito importado: ${what} en una novela nueva.` : `Manuscrito importado: ${what} añadidos al final.`;
}

export type WorkStage = "reading" | "converting" | "storing";

export const STAGE_TEXTS: Record<WorkStage, string> = {
  reading: "Leyendo el archivo…",
  converting: "Preparando los capítulos…",
  storing: "Guardando los capítulos…",
};

/** "Mi novela final.docx" → "Mi novela final"; "la_huida-v2.md" → "la huida-v2". */
export function titleFromFileName(name: string): string {
  const base = name.replace(/^.*[\\/]/, "").replace(/\.[^.]+$/, "").replace(/_/g, " ").trim();
  return base === "" ? "Manuscrito importado" : base;
}

export const STORE_FAILED = "No se pudo guardar la importación. No se ha guardado nada: inténtalo de nuevo.";
export const READ_FAILED = "No se pudo leer el archivo.";
