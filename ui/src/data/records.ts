// The records pages hand to the stores and get back: the columns of each table, by the same names in
// both stores. JSON columns hold JSON text in the database; the fallback store may keep lists and objects
// as they were given, so they are read through safeParse either way. Extra fields (`novel_title`, counts)
// may ride along and are never written as columns.

/** A JSON column's value: its JSON text, or the value itself. */
export type Json<T> = string | T;

/** Time stamps: the database's "2025-01-31 18:05:09" (UTC), or an ISO-8601 UTC text in the fallback store. */
export type Timestamp = string;

interface Extra {
  [field: string]: unknown;
}

/** A novel is active or archived. Stored files may hold anything else there, which counts as active. */
export type NovelStatus = "active" | "archived";

export const isArchived = (novel: { status?: string | null }): boolean => novel.status === "archived";

export interface Novel extends Extra {
  id: number;
  title: string;
  description?: string | null;
  image?: string | null;
  categories?: Json<string[]> | null;
  tags?: Json<string[]> | null;
  saga?: string | null;
  status?: string | null;
  metadata?: Json<Record<string, unknown>> | null;
  created_at?: Timestamp;
  updated_at?: Timestamp;
  plotting_data?: Json<Record<string, unknown>> | null;
  language?: string | null;
}

export interface Chapter extends Extra {
  id: number;
  novel_id: number | null;
  title?: string | null;
  content?: string | null;
  summary?: string | null;
  objective?: string | null;
  location?: string | null;
  characters?: Json<unknown[]> | null;
  order_index?: number | null;
  word_count?: number | null;
  status?: string | null;
  metadata?: Json<Record<string, unknown>> | null;
  created_at?: Timestamp;
  updated_at?: Timestamp;
  plotting_color?: string | null;
  arc_name?: string | null;
  tension_level?: number | null;
}

/** Membership of a record shared between books: its home book and further ones. */
export interface Shared {
  novel_id: number | null;
  /** Further books; ids compare as numbers even when a list holds them as text. */
  secondary_novels?: Json<Array<number | string>> | null;
}

export interface Character extends Extra, Shared {
  id: number;
  name: string;
  description?: string | null;
  image?: string | null;
  role?: string | null;
  status?: string | null;
  biography?: string | null;
  metadata?: Json<Record<string, unknown>> | null;
  created_at?: Timestamp;
  updated_at?: Timestamp;
}

export interface Settings extends Extra {
  id?: number;
  name?: string | null;
  alias?: string | null;
  avatar?: string | null;
  socials?: Json<Record<string, string>> | null;
  theme?: string | null;
  daily_goal?: number | null;
  streak?: number | null;
  last_write_date?: string | null;
  updated_at?: Timestamp;
  ai_enabled?: number | null;
  ai_provider?: string | null;
  ai_metadata?: Json<Record<string, unknown>> | null;
}

/** One day of writing: words added that day and the goal that applies to it. */
export interface DayRecord extends Extra {
  date: string;
  words_count: number;
  goal: number;
}

/** An encyclopedia entry of any kind; each kind adds its own columns (see the kind modules). */
export interface EncyclopediaEntry extends Extra, Shared {
  id: number;
  metadata?: Json<Record<string, unknown>> | null;
  created_at?: Timestamp;
  updated_at?: Timestamp;
}

export interface Note extends Extra {
  id: number;
  novel_id: number | null;
  title?: string | null;
  content?: string | null;
  color?: string | null;
  created_at?: Timestamp;
  updated_at?: Timestamp;
}

export interface Snapshot extends Extra {
  id: number;
  chapter_id: number;
  content?: string | null;
  note?: string | null;
  created_at?: Timestamp;
}

/** A plot-board connection as the board hands it over (its `data` is stored as the row's `metadata`). */
export interface PlotEdge extends Extra {
  id: string;
  source?: string | null;
  target?: string | null;
  label?: string | null;
  type?: string | null;
}

export interface LexiconWord extends Extra {
  id: number;
  novel_id: number | null;
  word: string;
  type?: string | null;
  created_at?: Timestamp;
}

export interface WorldRelationship extends Extra {
  id: string;
  novel_id?: number | null;
  source: string;
  target: string;
  label?: string | null;
}

/** What a save or an update is given: any of the record's fields; a save without `id` creates a record. */
export type Draft<T> = Partial<T>;
