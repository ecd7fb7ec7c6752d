// The novel overview's rules: the saga's novel ids and the tab texts.

/**
 * The novels the saga cast shows: with a non-empty saga, every novel whose saga is exactly the same text
 * (letter case counts), in the order read; otherwise the novel alone.
 */
export function sagaNovelIds(novel: { id: number; saga?: string | null }, novels: readonly { id: number; saga?: string | null }[]): number[] {
  const saga = novel.saga ?? "";
  if (saga === "") return [novel.id];
  return novels.filter((other) => other.saga === saga).map((other) => Number(other.id));
}

export type OverviewTab = "capitulos" | "personajes" | "notas";

export const OVERVIEW_TABS: ReadonlyArray<{ id: OverviewTab; label: string }> = [
  { id: "capitulos", label: "Capítulos" },
  { id: "personajes", label: "Personajes" },
  { id: "notas", label: "Notas" },
];

export function notesPlaceholder(label: string) {
  return {
    heading: `Apartado de ${label}`,
    text: `Aquí podrás gestionar todo el material de apoyo para tu novela. Crea fichas detalladas de ${label.toLowerCase()} para mantener la coherencia de tu universo.`,
  };
}
