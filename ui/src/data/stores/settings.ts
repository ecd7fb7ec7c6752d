// The writer's profile and preferences: the one settings record.
import { THEME_AT_START_KEY } from "../fallback/keys";
import { mockStorage } from "../fallback/mockStorage";
import { fallbackStorage } from "../fallback/storage";
import type { Settings } from "../records";
import { selectRow, Touch, updateAndRead } from "../sql";
import { onStore } from "./seam";

const SETTINGS_ID = 1;

/** The settings; in the database null only if its row went missing (the set-up always makes it). */
export function getSettings(): Promise<Settings | null> {
  return onStore({
    db: (db) => selectRow<Settings>(db, "settings", SETTINGS_ID),
    fallback: () => mockStorage.getSettings(),
  });
}

/** Writes the given fields and refreshes `updated_at`; gives the settings as stored. */
export function updateSettings(changes: Partial<Settings>): Promise<Settings | null> {
  return onStore({
    db: (db) => updateAndRead<Settings>(db, "settings", SETTINGS_ID, changes, Touch.UpdatedAt),
    fallback: () => mockStorage.updateSettings(changes),
  });
}

/**
 * The colour theme id kept in the settings row; null without a database, where the choice of theme
 * lasts only until the interface reloads.
 */
export function getStoredTheme(): Promise<string | null> {
  return onStore({
    db: async (db) => keepThemeForStart((await selectRow<Settings>(db, "settings", SETTINGS_ID))?.theme ?? null),
    fallback: () => null,
  });
}

/**
 * A copy of the stored theme id in local storage, which the page reads before its scripts run, so the next
 * start paints its first frame in the theme (see app/themeAtStart.ts). Only the database's theme is copied.
 */
function keepThemeForStart(id: string | null): string | null {
  try {
    if (id === null || id === "") fallbackStorage().removeItem(THEME_AT_START_KEY);
    else fallbackStorage().setItem(THEME_AT_START_KEY, id);
  } catch {
    // Storage full or refused: the next start paints with the stylesheet's colours first.
  }
  return id;
}

/** Stores the theme id in the settings row; does nothing without a database. */
export function saveStoredTheme(id: string): Promise<void> {
  return onStore({
    db: async (db) => {
      await updateAndRead<Settings>(db, "settings", SETTINGS_ID, { theme: id }, Touch.UpdatedAt);
      keepThemeForStart(id);
    },
    fallback: () => undefined,
  });
}
