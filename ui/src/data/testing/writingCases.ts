// The writing statistics cases, one table run on each store: the fallback store in the unit tests and
// the database of a real host in the end-to-end tests. Times are UTC instants; the tests run them in a
// time zone west of UTC, so a day taken from the local calendar would show.
import { expect } from "vitest";
import { setClock } from "../clock";
import type { DayRecord } from "../records";
import { getSettings, updateSettings } from "../stores/settings";
import {
  checkGoalReached, getDailyStats, getTodayProgress, setDailyGoal, trackWritingActivity, validateStreak,
} from "../stores/writingStats";

export const WEST_OF_UTC = "America/Mexico_City";

export interface WritingStart {
  dailyGoal?: number;
  streak?: number;
  lastWriteDate?: string | null;
  /** Day records already there. */
  days?: DayRecord[];
}

type Step = { at?: string } & (
  | { track: number }
  | { trackTogether: number[] }
  | { check: { reached: boolean; streak: number } }
  | { checkTogether: { reachedCount: number; streak: number } }
  | { validate: number }
  | { setGoal: number }
  | { today: { words: number; goal: number } }
);

export interface WritingCase {
  name: string;
  at: string;
  start: WritingStart;
  steps: Step[];
  end: { days: DayRecord[]; streak: number; lastWriteDate: string | null };
}

const day = (date: string, words_count: number, goal: number): DayRecord => ({ date, words_count, goal });

export const WRITING_CASES: WritingCase[] = [
  {
    name: "300 of 500 is not the goal; 250 more reach it once, the day after a reached day",
    at: "2025-01-31T10:00:00Z",
    start: { dailyGoal: 500, streak: 4, lastWriteDate: "2025-01-30" },
    steps: [
      { track: 300 },
      { check: { reached: false, streak: 4 } },
      { today: { words: 300, goal: 500 } },
      { at: "2025-01-31T12:00:00Z", track: 250 },
      { check: { reached: true, streak: 5 } },
      { at: "2025-01-31T13:00:00Z", track: 40 },
      { check: { reached: false, streak: 5 } },
    ],
    end: { days: [day("2025-01-31", 590, 500)], streak: 5, lastWriteDate: "2025-01-31" },
  },
  {
    name: "reaching the goal after a gap starts the streak again at 1",
    at: "2025-01-31T10:00:00Z",
    start: { dailyGoal: 500, streak: 7, lastWriteDate: "2025-01-28" },
    steps: [{ track: 550 }, { check: { reached: true, streak: 1 } }],
    end: { days: [day("2025-01-31", 550, 500)], streak: 1, lastWriteDate: "2025-01-31" },
  },
  {
    name: "the first goal ever reached gives a streak of 1",
    at: "2025-01-31T10:00:00Z",
    start: {},
    steps: [{ track: 1000 }, { check: { reached: true, streak: 1 } }],
    end: { days: [day("2025-01-31", 1000, 1000)], streak: 1, lastWriteDate: "2025-01-31" },
  },
  {
    name: "exactly 500 of 500 reaches the goal",
    at: "2025-01-31T10:00:00Z",
    start: { dailyGoal: 500 },
    steps: [{ track: 499 }, { check: { reached: false, streak: 0 } }, { track: 1 }, { check: { reached: true, streak: 1 } }],
    end: { days: [day("2025-01-31", 500, 500)], streak: 1, lastWriteDate: "2025-01-31" },
  },
  {
    name: "0 or fewer words change nothing and create no day",
    at: "2025-01-31T10:00:00Z",
    start: { streak: 2, lastWriteDate: "2025-01-30" },
    steps: [{ track: 0 }, { track: -25 }, { check: { reached: false, streak: 2 } }, { today: { words: 0, goal: 1000 } }],
    end: { days: [], streak: 2, lastWriteDate: "2025-01-30" },
  },
  {
    name: "a new day takes the daily goal of the moment; earlier days keep theirs",
    at: "2025-01-31T10:00:00Z",
    start: { dailyGoal: 800, days: [day("2025-01-30", 100, 1000)] },
    steps: [{ track: 10 }],
    end: { days: [day("2025-01-30", 100, 1000), day("2025-01-31", 10, 800)], streak: 0, lastWriteDate: null },
  },
  {
    name: "a streak last reached two days ago has lapsed: validateStreak stores and gives 0",
    at: "2025-01-31T10:00:00Z",
    start: { streak: 7, lastWriteDate: "2025-01-29" },
    steps: [{ validate: 0 }, { validate: 0 }],
    end: { days: [], streak: 0, lastWriteDate: "2025-01-29" },
  },
  {
    name: "a streak last reached yesterday stays alive and nothing is stored",
    at: "2025-01-31T23:59:59Z",
    start: { streak: 7, lastWriteDate: "2025-01-30" },
    steps: [{ validate: 7 }],
    end: { days: [], streak: 7, lastWriteDate: "2025-01-30" },
  },
  {
    name: "yesterday across a month end in a leap year",
    at: "2024-03-01T00:00:01Z",
    start: { dailyGoal: 100, streak: 3, lastWriteDate: "2024-02-29" },
    steps: [{ validate: 3 }, { track: 100 }, { check: { reached: true, streak: 4 } }],
    end: { days: [day("2024-03-01", 100, 100)], streak: 4, lastWriteDate: "2024-03-01" },
  },
  {
    name: "changing the goal to 2000 after 1200 words shows 1200/2000 and keeps a reached day reached",
    at: "2025-01-31T10:00:00Z",
    start: { streak: 2, lastWriteDate: "2025-01-30", days: [day("2025-01-30", 1500, 1000)] },
    steps: [
      { track: 1200 },
      { check: { reached: true, streak: 3 } },
      { setGoal: 2000 },
      { today: { words: 1200, goal: 2000 } },
      { check: { reached: false, streak: 3 } },
      { validate: 3 },
    ],
    end: { days: [day("2025-01-30", 1500, 1000), day("2025-01-31", 1200, 2000)], streak: 3, lastWriteDate: "2025-01-31" },
  },
  {
    name: "a goal changed before any word today applies to the words written after it",
    at: "2025-01-31T10:00:00Z",
    start: {},
    steps: [{ setGoal: 750 }, { today: { words: 0, goal: 750 } }, { track: 100 }, { today: { words: 100, goal: 750 } }],
    end: { days: [day("2025-01-31", 100, 750)], streak: 0, lastWriteDate: null },
  },
  {
    name: "west of UTC at local evening the day turns at UTC midnight, not at local midnight",
    // 17:30 and 18:30 on January 31 in Mexico City: the second is already February 1 in UTC.
    at: "2025-01-31T23:30:00Z",
    start: { dailyGoal: 200, streak: 2, lastWriteDate: "2025-01-30" },
    steps: [
      { track: 300 },
      { check: { reached: true, streak: 3 } },
      { at: "2025-02-01T00:30:00Z", track: 150 },
      { check: { reached: false, streak: 3 } },
      { today: { words: 150, goal: 200 } },
      { track: 50 },
      { check: { reached: true, streak: 4 } },
    ],
    end: {
      days: [day("2025-01-31", 300, 200), day("2025-02-01", 200, 200)],
      streak: 4,
      lastWriteDate: "2025-02-01",
    },
  },
  {
    name: "west of UTC at local evening a streak from two UTC days back has lapsed",
    // 19:00 on January 31 in Mexico City is February 1 in UTC: January 30 is two days back.
    at: "2025-02-01T01:00:00Z",
    start: { streak: 5, lastWriteDate: "2025-01-30" },
    steps: [{ validate: 0 }],
    end: { days: [], streak: 0, lastWriteDate: "2025-01-30" },
  },
  {
    name: "two additions at once lose none of each other's words",
    at: "2025-01-31T10:00:00Z",
    start: { dailyGoal: 500 },
    steps: [
      { trackTogether: [300, 200, 7] },
      { trackTogether: [1, 1, 1, 1, 1, 1, 1, 1, 1, 1] },
      { today: { words: 517, goal: 500 } },
    ],
    end: { days: [day("2025-01-31", 517, 500)], streak: 0, lastWriteDate: null },
  },
  {
    name: "two goal checks at once count the day once",
    at: "2025-01-31T10:00:00Z",
    start: { dailyGoal: 100, streak: 1, lastWriteDate: "2025-01-30" },
    steps: [{ track: 100 }, { checkTogether: { reachedCount: 1, streak: 2 } }],
    end: { days: [day("2025-01-31", 100, 100)], streak: 2, lastWriteDate: "2025-01-31" },
  },
];

/** What a store must do to stand at a case's start; the rest goes through the stores themselves. */
export interface WritingStore {
  /** Empties the day records and puts the given ones there. */
  resetDays(days: DayRecord[]): Promise<void>;
}

export async function runWritingCase(testCase: WritingCase, store: WritingStore): Promise<void> {
  let clock = new Date(testCase.at);
  setClock(() => clock);
  try {
    await store.resetDays(testCase.start.days ?? []);
    await updateSettings({
      daily_goal: testCase.start.dailyGoal ?? 1000,
      streak: testCase.start.streak ?? 0,
      last_write_date: testCase.start.lastWriteDate ?? null,
    });
    for (const [index, step] of testCase.steps.entries()) {
      if (step.at !== undefined) clock = new Date(step.at);
      const where = `step ${index + 1}: ${JSON.stringify(step)}`;
      if ("track" in step) await trackWritingActivity(step.track);
      if ("trackTogether" in step) await Promise.all(step.trackTogether.map((words) => trackWritingActivity(words)));
      if ("check" in step) expect(await checkGoalReached(), where).toEqual(step.check);
      if ("checkTogether" in step) {
        const results = await Promise.all([checkGoalReached(), checkGoalReached(), checkGoalReached()]);
        expect(results.filter((result) => result.reached).length, where).toBe(step.checkTogether.reachedCount);
        expect(results.find((result) => result.reached)?.streak, where).toBe(step.checkTogether.streak);
      }
      if ("validate" in step) expect(await validateStreak(), where).toBe(step.validate);
      if ("setGoal" in step) await setDailyGoal(step.setGoal);
      if ("today" in step) expect(await getTodayProgress(), where).toEqual(step.today);
    }
    const days = (await getDailyStats()).map(({ date, words_count, goal }) => ({ date, words_count, goal }));
    expect(days.sort((a, b) => a.date.localeCompare(b.date))).toEqual(testCase.end.days);
    const settings = await getSettings();
    expect({ streak: settings?.streak, lastWriteDate: settings?.last_write_date ?? null }).toEqual({
      streak: testCase.end.streak,
      lastWriteDate: testCase.end.lastWriteDate,
    });
  } finally {
    setClock(null);
  }
}
