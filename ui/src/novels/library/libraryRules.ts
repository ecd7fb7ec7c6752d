// The library's list rules: entries as shown, the text filter and the four sorts. Plain functions, no DOM.
import { isArchived, type NovelStatus } from "@/data/records";
import type { NovelWithCounts } from "@/data/stores/novels";
import { storedTimeMs } from "../shared/storedTime";
import { textList, textOrNull } from "../shared/storedValues";

/** One novel as the library shows it: counts as numbers, genres and tags as lists. */
export interface LibraryEntry {
  id: number;
  title: string;
  description: string | null;
  image: string | null;
  saga: string | null;
  status: string | null;
  created_at: string | null;
  updated_at: string | null;
  chapter_count: number;
  total_word_count: number;
  categories: string[];
  tags: string[];
}

export function toLibraryEntry(row: NovelWithCounts): LibraryEntry {
  return {
    id: row.id,
    title: row.title ?? "",
    description: textOrNull(row.description),
    image: textOrNull(row.image),
    saga: textOrNull(row.saga),
    status: textOrNull(row.status),
    created_at: textOrNull(row.created_at),
    updated_at: textOrNull(row.updated_at),
    chapter_count: Number(row.chapter_count) || 0,
    total_word_count: Number(row.total_word_count) || 0,
    categories: textList(row.categories),
    tags: textList(row.tags),
  };
}

/** A saga worth a badge: a blank saga text means the novel has none. */
export function sagaOf(entry: Pick<LibraryEntry, "saga">): string | null {
  return entry.saga !== null && entry.saga.trim() !== "" ? entry.saga : null;
}

/**
 * Entries whose title, description or saga contains the filter text. The test for an empty filter trims
 * it, the match itself uses the text as typed (a leading space must precede a word). No accent folding.
 */
export function filterEntries<T extends Pick<LibraryEntry, "title" | "description" | "saga">>(
  entries: readonly T[],
  filter: string,
): T[] {
  if (filter.trim() === "") return [...entries];
  const needle = filter.toLowerCase();
  const has = (text: string | null) => text !== null && text.toLowerCase().includes(needle);
  return entries.filter((entry) => has(entry.title) || has(entry.description) || has(entry.saga));
}

export type SortKey = "newest" | "oldest" | "a-z" | "z-a";

export const SORT_OPTIONS: readonly { key: SortKey; label: string }[] = [
  { key: "newest", label: "Más recientes" },
  { key: "oldest", label: "Más antiguas" },
  { key: "a-z", label: "A - Z" },
  { key: "z-a", label: "Z - A" },
];

type Sortable = Pick<LibraryEntry, "title" | "created_at">;

// A novel without a readable creation time sorts as the oldest.
const createdMs = (entry: Sortable) => storedTimeMs(entry.created_at) ?? Number.NEGATIVE_INFINITY;

const COMPARE: Record<SortKey, (a: Sortable, b: Sortable) => number> = {
  newest: (a, b) => byNumber(createdMs(b), createdMs(a)),
  oldest: (a, b) => byNumber(createdMs(a), createdMs(b)),
  "a-z": (a, b) => a.title.localeCompare(b.title),
  "z-a": (a, b) => b.title.localeCompare(a.title),
};

function byNumber(a: number, b: number): number {
  return a === b ? 0 : a < b ? -1 : 1;
}

/** A stable sort: entries that compare equal keep the order they were given in (the load order). */
export function sortEntries<T extends Sortable>(entries: readonly T[], key: SortKey): T[] {
  return [...entries].sort(COMPARE[key]);
}

export interface ConfirmationTexts {
  title: string;
  message: string;
  confirmText: string;
}

/** The question before archiving or unarchiving, and the status it leads to. */
export function archiveConfirmation(entry: Pick<LibraryEntry, "title" | "status">): ConfirmationTexts & { nextStatus: NovelStatus } {
  if (isArchived(entry)) {
    return {
      title: "Desarchivar Obra",
      message: `¿Deseas devolver "${entry.title}" a tu biblioteca activa?`,
      confirmText: "Desarchivar",
      nextStatus: "active",
    };
  }
  return {
    title: "Archivar Obra",
    message: `¿Estás seguro de querer archivar "${entry.title}"? Podrás encontrarla en tu archivo más tarde.`,
    confirmText: "Archivar",
    nextStatus: "archived",
  };
}

export function deleteConfirmation(entry: Pick<LibraryEntry, "title">): ConfirmationTexts {
  return {
    title: "Eliminar Obra",
    message: `¿Estás SEGURO de querer eliminar "${entry.title}"? Esta acción es irreversible y borrará todos los capítulos asociados.`,
    confirmText: "Eliminar Permanentemente",
  };
}

/** Where a click on a novel leads: its workspace. */
export function workspaceHref(id: number): string {
  return `/novelas/editor?id=${id}`;
}

/** The workspace, asked to start a new chapter at once. */
export function newChapterHref(id: number): string {
  return `${workspaceHref(id)}&newChapter=true`;
}
