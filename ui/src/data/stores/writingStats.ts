// Words written per day, the daily goal and the streak. The day is the UTC date of the moment of the call.
import { today, yesterday } from "../clock";
import type { Database } from "../database";
import { mockStorage } from "../fallback/mockStorage";
import type { DayRecord } from "../records";
import {
  checkGoal, DEFAULT_DAILY_GOAL, goalMet, hasLapsed, validGoal, wordsToAdd, type GoalCheck,
} from "../writing/rules";
import { onStore } from "./seam";

export type { GoalCheck };

// One statement: a new day takes the current daily goal, an existing one only grows, so two additions
// running at once never lose each other's words.
const ADD_WORDS =
  "INSERT INTO writing_stats (date, words_count, goal) " +
  "VALUES ($1, $2, COALESCE(NULLIF((SELECT daily_goal FROM settings WHERE id = 1), 0), $3)) " +
  "ON CONFLICT(date) DO UPDATE SET words_count = words_count + $2";

/** Adds words written now to today's count; zero or fewer words change nothing. */
export function trackWritingActivity(words: number): Promise<void> {
  const added = wordsToAdd(words);
  if (added === 0) return Promise.resolve();
  return onStore({
    db: async (db) => {
      await db.execute(ADD_WORDS, [today(), added, DEFAULT_DAILY_GOAL]);
    },
    fallback: () => {
      mockStorage.updateDailyWriting(added);
    },
  });
}

interface StreakRow {
  streak: number | null;
  last_write_date: string | null;
  [column: string]: number | string | null;
}

async function readStreak(db: Database): Promise<StreakRow | null> {
  const rows = await db.select<StreakRow>("SELECT streak, last_write_date FROM settings WHERE id = 1");
  return rows[0] ?? null;
}

const streakOf = (row: StreakRow | null): number => Number(row?.streak) || 0;

/**
 * Whether today's goal has just been reached (true once per day) and the streak after the check.
 * The streak is stored only if nobody changed it since it was read, so two checks at once count once.
 */
export function checkGoalReached(): Promise<GoalCheck> {
  return onStore({
    db: async (db) => {
      const days = { today: today(), yesterday: yesterday() };
      const [day] = await db.select<{ words_count: number; goal: number }>(
        "SELECT words_count, goal FROM writing_stats WHERE date = $1",
        [days.today],
      );
      const before = await readStreak(db);
      const outcome = checkGoal(
        goalMet(day ?? null),
        { streak: streakOf(before), lastWriteDate: before?.last_write_date ?? null },
        days,
      );
      if (outcome.store === null) return { reached: false, streak: outcome.streak };
      const result = await db.execute(
        "UPDATE settings SET streak = $1, last_write_date = $2 WHERE id = 1 AND streak IS $3 AND last_write_date IS $4",
        [outcome.store.streak, outcome.store.lastWriteDate, before?.streak ?? null, before?.last_write_date ?? null],
      );
      if (result.rowsAffected > 0) return { reached: true, streak: outcome.streak };
      return { reached: false, streak: streakOf(await readStreak(db)) };
    },
    fallback: () => mockStorage.checkGoalReached(),
  });
}

/** The streak, after breaking it (storing 0) when its last day is neither today nor yesterday. */
export function validateStreak(): Promise<number> {
  return onStore({
    db: async (db) => {
      const row = await readStreak(db);
      if (row === null) return 0;
      if (!hasLapsed(row.last_write_date, { today: today(), yesterday: yesterday() })) return streakOf(row);
      const result = await db.execute("UPDATE settings SET streak = 0 WHERE id = 1 AND last_write_date IS $1", [
        row.last_write_date,
      ]);
      return result.rowsAffected > 0 ? 0 : streakOf(await readStreak(db));
    },
    fallback: () => mockStorage.validateStreak(),
  });
}

/** Sets the daily goal (a whole number above 0) and today's goal; earlier days and the streak stay. */
export async function setDailyGoal(goal: number): Promise<void> {
  const value = validGoal(goal);
  return onStore({
    db: async (db) => {
      await db.execute("UPDATE settings SET daily_goal = $1 WHERE id = 1", [value]);
      await db.execute(
        "INSERT INTO writing_stats (date, words_count, goal) VALUES ($2, 0, $1) ON CONFLICT(date) DO UPDATE SET goal = $1",
        [value, today()],
      );
    },
    fallback: () => mockStorage.setDailyGoal(value),
  });
}

/** Today's words and goal as the dashboard shows them. */
export function getTodayProgress(): Promise<{ words: number; goal: number }> {
  return onStore({
    db: async (db) => {
      const [day] = await db.select<{ words_count: number; goal: number }>(
        "SELECT words_count, goal FROM writing_stats WHERE date = $1",
        [today()],
      );
      if (day !== undefined) return { words: Number(day.words_count) || 0, goal: Number(day.goal) || DEFAULT_DAILY_GOAL };
      const [settings] = await db.select<{ daily_goal: number | null }>("SELECT daily_goal FROM settings WHERE id = 1");
      return { words: 0, goal: Number(settings?.daily_goal) || DEFAULT_DAILY_GOAL };
    },
    fallback: () => mockStorage.getTodayProgress(),
  });
}

/** Every day record, oldest first in the database, as stored in the fallback store. */
export function getDailyStats(): Promise<DayRecord[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM writing_stats ORDER BY date") as Promise<DayRecord[]>,
    fallback: () => mockStorage.getDailyStats(),
  });
}

/** The day records from `firstDay` (a year-month-day text) on, oldest first. */
export function getDaysSince(firstDay: string): Promise<DayRecord[]> {
  return onStore({
    db: (db) => db.select("SELECT * FROM writing_stats WHERE date >= $1 ORDER BY date", [firstDay]) as Promise<DayRecord[]>,
    fallback: () => mockStorage.getDailyStats().filter((day) => day.date >= firstDay).sort((a, b) => (a.date < b.date ? -1 : 1)),
  });
}
