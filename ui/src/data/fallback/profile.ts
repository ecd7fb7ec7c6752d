// Fallback store: the settings object and the writing statistics (day records, goal and streak).
import { today, yesterday } from "../clock";
import type { DayRecord, Settings } from "../records";
import { checkGoal, DEFAULT_DAILY_GOAL, goalMet, hasLapsed, validGoal, wordsToAdd, type GoalCheck } from "../writing/rules";
import { SETTINGS_KEY, WRITING_STATS_KEY } from "./keys";
import { readList, readObject, writeJson } from "./storage";
import { isoNow } from "./stamps";

export function defaultSettings(): Settings {
  return {
    name: "Escritor Anónimo",
    alias: "@autor",
    avatar: null,
    socials: { twitter: "", instagram: "", web: "" },
    theme: "dark",
    daily_goal: 1000,
    streak: 0,
    last_write_date: null,
  };
}

export function getSettings(): Settings {
  return readObject<Settings>(SETTINGS_KEY) ?? defaultSettings();
}

export function updateSettings(changes: Partial<Settings>): Settings {
  const settings: Settings = { ...getSettings(), ...changes, updated_at: isoNow() };
  writeJson(SETTINGS_KEY, settings);
  return settings;
}

export function getDailyStats(): DayRecord[] {
  return readList<DayRecord>(WRITING_STATS_KEY);
}

function dailyGoal(settings: Settings): number {
  return Number(settings.daily_goal) || DEFAULT_DAILY_GOAL;
}

/** Adds words to today's record (made with the settings' goal when missing); gives today's total. */
export function updateDailyWriting(words: number): { todayWords: number } {
  const day = today();
  const stats = getDailyStats();
  const record = stats.find((stat) => stat.date === day);
  const added = wordsToAdd(words);
  if (added === 0) return { todayWords: Number(record?.words_count ?? 0) };
  if (record === undefined) {
    stats.push({ date: day, words_count: added, goal: dailyGoal(getSettings()) });
    writeJson(WRITING_STATS_KEY, stats);
    return { todayWords: added };
  }
  record.words_count = Number(record.words_count ?? 0) + added;
  writeJson(WRITING_STATS_KEY, stats);
  return { todayWords: record.words_count };
}

function streakOf(settings: Settings): number {
  return Number(settings.streak) || 0;
}

export function checkGoalReached(): GoalCheck {
  const day = today();
  const record = getDailyStats().find((stat) => stat.date === day) ?? null;
  const settings = getSettings();
  const outcome = checkGoal(
    goalMet(record),
    { streak: streakOf(settings), lastWriteDate: settings.last_write_date ?? null },
    { today: day, yesterday: yesterday() },
  );
  if (outcome.store !== null) {
    updateSettings({ streak: outcome.store.streak, last_write_date: outcome.store.lastWriteDate });
  }
  return { reached: outcome.reached, streak: outcome.streak };
}

export function validateStreak(): number {
  const settings = getSettings();
  if (hasLapsed(settings.last_write_date ?? null, { today: today(), yesterday: yesterday() })) {
    updateSettings({ streak: 0 });
    return 0;
  }
  return streakOf(settings);
}

/** Sets the daily goal, and today's goal when today already has a record; earlier days keep theirs. */
export function setDailyGoal(goal: number): void {
  const value = validGoal(goal);
  updateSettings({ daily_goal: value });
  const day = today();
  const stats = getDailyStats();
  const record = stats.find((stat) => stat.date === day);
  if (record === undefined) return;
  record.goal = value;
  writeJson(WRITING_STATS_KEY, stats);
}

/** What the dashboard shows for today: the words so far and the goal. */
export function getTodayProgress(): { words: number; goal: number } {
  const record = getDailyStats().find((stat) => stat.date === today());
  return { words: Number(record?.words_count ?? 0), goal: dailyGoal(getSettings()) };
}
