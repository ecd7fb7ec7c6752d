// When the host is there but its database cannot be used: what the writer is told, and what every data
// operation meets instead of a silent switch to the browser's store (where the next start may not look).

export type DatabaseProblemKind = "unusable" | "readOnly";

export interface DatabaseProblem {
  kind: DatabaseProblemKind;
  /** The engine's or the host's own words. */
  detail: string;
  /** The database file's path, when it could be learnt. */
  file: string | null;
}

/** A data operation that met the problem; its message is the Spanish sentence the writer sees. */
export class DatabaseUnavailableError extends Error {
  constructor(readonly problem: DatabaseProblem) {
    super(databaseProblemText(problem).summary);
    this.name = "DatabaseUnavailableError";
  }
}

export interface DatabaseProblemText {
  title: string;
  summary: string;
  lines: string[];
}

export function databaseProblemText(problem: DatabaseProblem): DatabaseProblemText {
  const where = problem.file === null ? "en la carpeta de configuración de Inkwarden" : problem.file;
  if (problem.kind === "readOnly") {
    return {
      title: "La base de datos solo se puede leer",
      summary: "La base de datos solo se puede leer: los cambios no se guardarán.",
      lines: [
        "Puedes ver tu trabajo, pero los cambios no se guardarán hasta que se pueda escribir en el archivo.",
        `Archivo: ${where}`,
        `Detalle: ${problem.detail}`,
        "El archivo no se ha modificado.",
      ],
    };
  }
  return {
    title: "No se pudo abrir la base de datos",
    summary: "No se pudo abrir la base de datos: no se guardará ningún cambio.",
    lines: [
      "Inkwarden no puede leer ni guardar tu trabajo mientras tanto; no se guardará nada en otro lugar.",
      `Archivo: ${where}`,
      `Detalle: ${problem.detail}`,
      "El archivo no se ha modificado.",
    ],
  };
}

let current: DatabaseProblem | null = null;
const listeners = new Set<(problem: DatabaseProblem | null) => void>();

export function currentDatabaseProblem(): DatabaseProblem | null {
  return current;
}

export function reportDatabaseProblem(problem: DatabaseProblem | null): void {
  current = problem;
  for (const listener of listeners) listener(problem);
}

/** Calls `listener` at every report; gives the function that stops it. */
export function onDatabaseProblem(listener: (problem: DatabaseProblem | null) => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}
