// The workspace's rules: the novel as the page holds it, header totals, novel-level actions. No DOM.
import { isArchived, type Chapter, type Novel, type NovelStatus } from "@/data/records";
import { safeParse } from "@/data/safeParse";
import { textList, textOrNull } from "../shared/storedValues";

/** The novel with its JSON columns decoded. */
export interface WorkspaceNovel {
  id: number;
  title: string;
  description: string | null;
  image: string | null;
  saga: string | null;
  status: string | null;
  language: string | null;
  created_at: string | null;
  updated_at: string | null;
  categories: string[];
  tags: string[];
  plotting_data: Record<string, unknown>;
}

function object(value: unknown): Record<string, unknown> {
  const decoded = safeParse<unknown>(value, {});
  return typeof decoded === "object" && decoded !== null && !Array.isArray(decoded) ? (decoded as Record<string, unknown>) : {};
}

export function toWorkspaceNovel(row: Novel): WorkspaceNovel {
  return {
    id: row.id,
    title: row.title ?? "",
    description: textOrNull(row.description),
    image: textOrNull(row.image),
    saga: textOrNull(row.saga),
    status: textOrNull(row.status),
    language: textOrNull(row.language),
    created_at: textOrNull(row.created_at),
    updated_at: textOrNull(row.updated_at),
    categories: textList(row.categories),
    tags: textList(row.tags),
    plotting_data: object(row.plotting_data),
  };
}

/** The spelling language of the novel's chapters. */
export function novelLanguage(novel: Pick<Novel, "language">): string {
  return typeof novel.language === "string" && novel.language !== "" ? novel.language : "es-MX";
}

/** Notes of the plot board kept in the novel's `plotting_data`. */
export function boardNotes(novel: Pick<WorkspaceNovel, "plotting_data">): unknown[] {
  const nodes = novel.plotting_data.nodes;
  return Array.isArray(nodes) ? nodes : [];
}

export interface HeaderTotals {
  /** Printed as a plain integer, without digit grouping. */
  words: number;
  chapters: number;
}

/** Over every loaded chapter, archived ones included; a missing word count counts 0. */
export function headerTotals(chapters: readonly Pick<Chapter, "word_count">[]): HeaderTotals {
  const words = chapters.reduce((sum, chapter) => sum + (Number(chapter.word_count) || 0), 0);
  return { words, chapters: chapters.length };
}

/** Archive toggle of the novel menu: no question asked. */
export function toggledNovelStatus(status: string | null | undefined): NovelStatus {
  return isArchived({ status }) ? "active" : "archived";
}

export const DELETE_NOVEL_CONFIRMATION = {
  title: "Eliminar Toda la Novela",
  message:
    "¿Estás SEGURO de que quieres eliminar TODA la novela? Esta acción borrará todos los capítulos y no se puede deshacer.",
  confirmText: "ELIMINAR TODO",
} as const;
