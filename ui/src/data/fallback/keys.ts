// The fallback store's keys in local storage.
export const NOVELS_KEY = "novels";
export const SETTINGS_KEY = "user_settings";
export const WRITING_STATS_KEY = "writing_stats";
export const WORLD_RELATIONSHIPS_BACKUP_KEY = "world_relationships_backup";

export const chaptersKey = (novelId: unknown): string => `chapters_${String(novelId)}`;
export const charactersKey = (novelId: unknown): string => `characters_${String(novelId)}`;
export const notesKey = (novelId: unknown): string => `notes_${String(novelId)}`;
export const snapshotsKey = (chapterId: unknown): string => `snapshots_${String(chapterId)}`;
export const edgesKey = (novelId: unknown): string => `edges_${String(novelId)}`;
export const lexiconKey = (novelId: unknown): string => `lexicon_${String(novelId)}`;
/** The rescue copy of a chapter's unsaved text (kept in local storage even with a database). */
export const chapterRescueKey = (novelId: unknown, chapterId: unknown): string =>
  `chapter_rescue_${String(novelId)}_${String(chapterId)}`;
/** The theme id the settings row held last, read before the scripts run to paint the first frame in it. */
export const THEME_AT_START_KEY = "theme_at_start";
