// The chapter list's rules: numbering, order, titles of new chapters, status changes. Plain functions.
import type { Chapter } from "@/data/records";

type Numbered = Pick<Chapter, "order_index">;

/**
 * The number a new chapter gets: one more than the chapters the novel has now. Numbers are never
 * reused or renumbered, so after a deletion a new chapter may share its number with an older one.
 */
export function nextOrderIndex(chapters: readonly unknown[]): number {
  return chapters.length + 1;
}

/** The title "Nuevo Capítulo" gives: "Capítulo " and the new chapter's number. */
export function newChapterTitle(chapters: readonly unknown[]): string {
  return `Capítulo ${nextOrderIndex(chapters)}`;
}

export const PROLOGUE_TITLE = "Prólogo";

const indexOf = (chapter: Numbered) =>
  typeof chapter.order_index === "number" && Number.isFinite(chapter.order_index) ? chapter.order_index : Number.POSITIVE_INFINITY;

/** By `order_index`, ascending; equal numbers keep the order given (creation order from either store). */
export function inListOrder<T extends Numbered>(chapters: readonly T[]): T[] {
  return [...chapters].sort((a, b) => {
    const x = indexOf(a);
    const y = indexOf(b);
    return x === y ? 0 : x < y ? -1 : 1;
  });
}

/** Archive toggle: an archived chapter becomes a draft, any other one archived. */
export function toggledChapterStatus(status: string | null | undefined): "draft" | "archived" {
  return status === "archived" ? "draft" : "archived";
}

/** The badge after the title: none for a published chapter. */
export function statusBadge(status: string | null | undefined): string | null {
  if (status === "archived") return "Archivado";
  if (status === "published") return null;
  return "Borrador";
}

export type ChapterView = "lista" | "cuadricula" | "tablero";

export const CHAPTER_VIEWS: readonly { view: ChapterView; hint: string }[] = [
  { view: "lista", hint: "Vista de Lista" },
  { view: "cuadricula", hint: "Vista de Cuadrícula" },
  { view: "tablero", hint: "Tablero de Trama" },
];

export const DELETE_CHAPTER_CONFIRMATION = {
  title: "Eliminar Capítulo",
  message: "¿Estás seguro de que quieres eliminar este capítulo? Esta acción no se puede deshacer.",
  confirmText: "Eliminar Capítulo",
} as const;

/** The same address without the `newChapter` request, so that a reload does not make another chapter. */
export function withoutNewChapter(href: string): string {
  const url = new URL(href, "http://address.invalid");
  url.searchParams.delete("newChapter");
  return `${url.pathname}${url.search}${url.hash}`;
}

export function asksForNewChapter(search: string): boolean {
  return new URLSearchParams(search).get("newChapter") === "true";
}
