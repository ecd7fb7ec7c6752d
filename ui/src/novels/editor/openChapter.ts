// The chapter as the editor holds it: the stored record with `characters` as a list of ids and
// `metadata` as an object.
import type { Chapter } from "@/data/records";
import { safeParse } from "@/data/safeParse";

export interface OpenChapter extends Chapter {
  characters: number[];
  metadata: Record<string, unknown>;
}

export function openChapter(record: Chapter): OpenChapter {
  const characters = safeParse<unknown>(record.characters, []);
  const metadata = safeParse<unknown>(record.metadata, {});
  return {
    ...record,
    characters: Array.isArray(characters) ? characters.map(Number).filter(Number.isFinite) : [],
    metadata: typeof metadata === "object" && metadata !== null && !Array.isArray(metadata) ? (metadata as Record<string, unknown>) : {},
  };
}

/** The fields other parts of the editor write through `updateChapterMetadata`. */
export type ChapterField =
  | "title"
  | "summary"
  | "objective"
  | "location"
  | "plotting_color"
  | "arc_name"
  | "tension_level"
  | "characters"
  | "status";

export type UpdateChapterMetadata = <F extends ChapterField>(field: F, value: OpenChapter[F]) => void;
