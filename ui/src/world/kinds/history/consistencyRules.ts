// The consistency check of the chronology ("Advertencia del Arquitecto"): births and deaths of characters
// against the order of events, and characters in the scenes of books that come after their death.
import type { Character, Novel } from "@/data/records";
import type { ChapterCast } from "@/data/stores/chapters";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { BIRTH, DEATH, eventSortKey, linksOf } from "./chronologyRules";

export type IssueKind = "error" | "warning";

export interface ConsistencyIssue {
  kind: IssueKind;
  message: string;
  /** The chapter a scene issue is about, for a link to it. */
  chapter?: { novelId: number; chapterId: number };
}

/** What the events say of one character: the birth and death used (the last met) and every appearance. */
export interface LifeLine {
  birth?: number;
  death?: number;
  appearances: Array<{ event: TimelineEvent; at: number }>;
}

export interface LifeLines {
  lines: Map<number, LifeLine>;
  /** "Múltiples …" errors, in the order the events were walked. */
  repeated: ConsistencyIssue[];
}

function nameIn(characters: readonly Character[], id: number): string {
  const found = characters.find((character) => Number(character.id) === id);
  return typeof found?.name === "string" && found.name !== "" ? found.name : "Personaje";
}

function asId(value: unknown): number | null {
  if (value === null || value === undefined || value === "") return null;
  const id = Number(value);
  return Number.isFinite(id) ? id : null;
}

/** Walks the events in load order and gathers each participant's birth, death and appearances. */
export function lifeLines(events: readonly TimelineEvent[], characters: readonly Character[]): LifeLines {
  const lines = new Map<number, LifeLine>();
  const repeated: ConsistencyIssue[] = [];
  for (const event of events) {
    const at = eventSortKey(event);
    for (const participant of linksOf(event).participants) {
      const id = asId(participant);
      if (id === null) continue;
      let line = lines.get(id);
      if (line === undefined) {
        line = { appearances: [] };
        lines.set(id, line);
      }
      if (event.type === BIRTH) {
        if (line.birth !== undefined) repeated.push({ kind: "error", message: `Múltiples nacimientos detectados para ${nameIn(characters, id)}.` });
        line.birth = at;
      } else if (event.type === DEATH) {
        if (line.death !== undefined) repeated.push({ kind: "error", message: `Múltiples fallecimientos detectados para ${nameIn(characters, id)}.` });
        line.death = at;
      }
      line.appearances.push({ event, at });
    }
  }
  return { lines, repeated };
}

/** The issues of the events themselves: repeated births and deaths, then per character (by id) its anachronisms. */
function eventIssues({ lines, repeated }: LifeLines, characters: readonly Character[]): ConsistencyIssue[] {
  const issues = [...repeated];
  for (const id of [...lines.keys()].sort((a, b) => a - b)) {
    const line = lines.get(id)!;
    const name = nameIn(characters, id);
    const { birth, death } = line;
    if (birth !== undefined && death !== undefined && death < birth) {
      issues.push({ kind: "error", message: `Anacronismo crítico: ${name} fallece antes de nacer.` });
    }
    for (const { event, at } of line.appearances) {
      if (birth !== undefined && at < birth && event.type !== BIRTH) {
        issues.push({ kind: "warning", message: `${name} aparece en "${event.title}" antes de nacer.` });
      }
      if (death !== undefined && at > death && event.type !== DEATH) {
        issues.push({ kind: "warning", message: `${name} aparece en "${event.title}" después de su fallecimiento.` });
      }
    }
  }
  return issues;
}

// --- Scenes of later books -----------------------------------------------------------------------------

/** A chapter's scene characters: the ids of its JSON list (anything unreadable is no one). */
export function sceneCharacters(chapter: Pick<ChapterCast, "characters">): number[] {
  let list: unknown = chapter.characters;
  if (typeof list === "string") {
    try {
      list = JSON.parse(list);
    } catch {
      return [];
    }
  }
  return Array.isArray(list) ? list.map(asId).filter((id): id is number => id !== null) : [];
}

/**
 * Where each book starts on the timeline: the smallest sort key of the events whose home book it is. A book
 * with no event of its own has no place.
 */
export function bookStarts(events: readonly TimelineEvent[]): Map<number, number> {
  const starts = new Map<number, number>();
  for (const event of events) {
    const book = asId(event.novel_id);
    if (book === null) continue;
    const at = eventSortKey(event);
    const known = starts.get(book);
    if (known === undefined || at < known) starts.set(book, at);
  }
  return starts;
}

/** The world's characters by id, and the ids of each name (trimmed, ignoring case) for the versions. */
interface Cast {
  byId: Map<number, Character>;
  byName: Map<string, number[]>;
}

const normalName = (character: Character | undefined) => (typeof character?.name === "string" ? character.name.trim().toLowerCase() : "");

function castOf(characters: readonly Character[]): Cast {
  const byId = new Map<number, Character>();
  const byName = new Map<string, number[]>();
  for (const character of characters) {
    const id = Number(character.id);
    byId.set(id, character);
    const name = normalName(character);
    if (name !== "") byName.set(name, [...(byName.get(name) ?? []), id]);
  }
  return { byId, byName };
}

/**
 * When a character died, by the events: its own death, else the earliest death of another version of it (a
 * character of the world with the same name, trimmed and ignoring case, as the saga versions count them).
 */
function deathOf(id: number, lines: Map<number, LifeLine>, cast: Cast): { death: number; who: number } | null {
  const own = lines.get(id)?.death;
  if (own !== undefined) return { death: own, who: id };
  let found: { death: number; who: number } | null = null;
  for (const other of cast.byName.get(normalName(cast.byId.get(id))) ?? []) {
    const death = lines.get(other)?.death;
    if (death !== undefined && (found === null || death < found.death)) found = { death, who: other };
  }
  return found;
}

/**
 * A character in the scene of a chapter whose book starts after the character's death (every event of that
 * book comes later) is flagged, once per chapter and character, with a link to the chapter.
 */
function sceneIssues(
  events: readonly TimelineEvent[],
  lines: Map<number, LifeLine>,
  chapters: readonly ChapterCast[],
  characters: readonly Character[],
  novels: readonly Pick<Novel, "id" | "title">[],
): ConsistencyIssue[] {
  const starts = bookStarts(events);
  const cast = castOf(characters);
  const issues: ConsistencyIssue[] = [];
  for (const chapter of chapters) {
    const book = asId(chapter.novel_id);
    const start = book === null ? undefined : starts.get(book);
    if (book === null || start === undefined) continue;
    for (const id of new Set(sceneCharacters(chapter))) {
      const died = deathOf(id, lines, cast);
      if (died === null || start <= died.death) continue;
      const name = cast.byId.get(id)?.name || cast.byId.get(died.who)?.name || "Personaje";
      const bookTitle = novels.find((novel) => Number(novel.id) === book)?.title ?? "otro libro";
      const chapterTitle = typeof chapter.title === "string" && chapter.title.trim() !== "" ? chapter.title : `Capítulo ${chapter.order_index ?? ""}`.trim();
      issues.push({
        kind: "warning",
        message: `${name} aparece en la escena de "${chapterTitle}" (${bookTitle}), cuyos hechos son posteriores a su fallecimiento.`,
        chapter: { novelId: book, chapterId: Number(chapter.id) },
      });
    }
  }
  return issues;
}

/** Every issue of the chronology: those of the events, then those of the scenes of the books. */
export function consistencyIssues(
  events: readonly TimelineEvent[],
  characters: readonly Character[],
  chapters: readonly ChapterCast[] = [],
  novels: readonly Pick<Novel, "id" | "title">[] = [],
): ConsistencyIssue[] {
  const lives = lifeLines(events, characters);
  return [...eventIssues(lives, characters), ...sceneIssues(events, lives.lines, chapters, characters, novels)];
}

// --- The panel -----------------------------------------------------------------------------------------

export const PANEL_TITLE = "Advertencia del Arquitecto";
export const PANEL_LIMIT = 3;

export function issuePrefix(kind: IssueKind): string {
  return kind === "error" ? "Conflicto Crítico: " : "Inconsistencia: ";
}

export function moreIssuesLine(count: number): string {
  return `+${count} inconsistencias más en el tejido temporal...`;
}

/** The chapter a scene issue links to: the workspace of its book, opened on it. */
export function chapterHref(chapter: { novelId: number; chapterId: number }): string {
  return `/novelas/editor?id=${chapter.novelId}&chapter=${chapter.chapterId}`;
}
