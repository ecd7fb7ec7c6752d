// The rescue copy of a chapter's text. When the page goes away while a save of the chapter is still
// on its way (a reload, a closed window), the newest text is also kept here, synchronously, so that the
// next opening of the chapter can write it if that save never arrived. Always local storage, even with
// a database (a request may not outlive the page, a local storage write does); one slot per chapter.
import { isoNow } from "../clock";
import { chapterRescueKey } from "../fallback/keys";
import { fallbackStorage } from "../fallback/storage";
import type { Id } from "../ids";
import { safeParse } from "../safeParse";

export interface ChapterRescue {
  novelId: Id;
  chapterId: Id;
  html: string;
  wordCount: number;
  /** The count up to which the words typed were already recorded as written today. */
  countedWords: number;
  /** Digests (`textDigest`) of the texts the chapter's row may hold meanwhile: what it was typed against. */
  bases: string[];
  /** When the copy was taken, ISO-8601. */
  savedAt: string;
}

export interface RescueText {
  novelId: Id;
  chapterId: Id;
  html: string;
  wordCount: number;
  countedWords: number;
  /** The texts the row may hold meanwhile (kept as digests; the rescued text itself needs none). */
  baseTexts: readonly string[];
}

/** A short fingerprint of a text (53-bit hash and length), enough to tell which of a few texts is stored. */
export function textDigest(text: string): string {
  let h1 = 0xdeadbeef;
  let h2 = 0x41c6ce57;
  for (let i = 0; i < text.length; i += 1) {
    const code = text.charCodeAt(i);
    h1 = Math.imul(h1 ^ code, 2654435761);
    h2 = Math.imul(h2 ^ code, 1597334677);
  }
  h1 = Math.imul(h1 ^ (h1 >>> 16), 2246822507) ^ Math.imul(h2 ^ (h2 >>> 13), 3266489909);
  h2 = Math.imul(h2 ^ (h2 >>> 16), 2246822507) ^ Math.imul(h1 ^ (h1 >>> 13), 3266489909);
  const hash = 4294967296 * (2097151 & h2) + (h1 >>> 0);
  return `${hash.toString(36)}:${text.length}`;
}

/**
 * Keeps the copy in the chapter's slot, replacing an older one. False when local storage refuses it
 * (full, or turned off): logged, never thrown, since the page is on its way out.
 */
export function keepChapterRescue(text: RescueText): boolean {
  const copy: ChapterRescue = {
    novelId: text.novelId,
    chapterId: text.chapterId,
    html: text.html,
    wordCount: text.wordCount,
    countedWords: text.countedWords,
    bases: [...new Set(text.baseTexts.filter((base) => base !== text.html).map(textDigest))],
    savedAt: isoNow(),
  };
  try {
    fallbackStorage().setItem(chapterRescueKey(text.novelId, text.chapterId), JSON.stringify(copy));
    return true;
  } catch (error) {
    console.error("Could not keep a rescue copy of the chapter:", error);
    return false;
  }
}

function isRescue(value: unknown): value is ChapterRescue {
  if (typeof value !== "object" || value === null) return false;
  const copy = value as Record<string, unknown>;
  return (
    typeof copy.html === "string" &&
    Number.isFinite(copy.wordCount) &&
    Number.isFinite(copy.countedWords) &&
    Array.isArray(copy.bases) &&
    copy.bases.every((base) => typeof base === "string") &&
    typeof copy.savedAt === "string"
  );
}

/** The chapter's rescue copy; null when there is none or it cannot be read. */
export function readChapterRescue(novelId: Id, chapterId: Id): ChapterRescue | null {
  const value = safeParse<unknown>(fallbackStorage().getItem(chapterRescueKey(novelId, chapterId)), null);
  return isRescue(value) ? value : null;
}

export function clearChapterRescue(novelId: Id, chapterId: Id): void {
  fallbackStorage().removeItem(chapterRescueKey(novelId, chapterId));
}
