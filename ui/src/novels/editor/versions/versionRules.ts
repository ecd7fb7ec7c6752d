// Names of saved versions: what is stored when the writer gives none, and what the list shows.
export const UNNAMED_VERSION = "Sin nombre";

export function versionNote(typed: string): string {
  return typed === "" ? UNNAMED_VERSION : typed;
}

export function versionLabel(note: string | null | undefined): string {
  return note ? note : "Versión";
}
