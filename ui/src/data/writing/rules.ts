// The goal and streak rules, once, for both stores. Days are UTC dates as year-month-day text.

export const DEFAULT_DAILY_GOAL = 1000;

export interface StreakState {
  streak: number;
  lastWriteDate: string | null;
}

export interface GoalCheck {
  /** True only at the moment today's goal is first found reached. */
  reached: boolean;
  streak: number;
}

/** Today's words against today's goal: "at least" reaches it. */
export function goalMet(today: { words_count: number; goal: number } | null): boolean {
  return today !== null && Number(today.words_count) >= Number(today.goal);
}

/**
 * The outcome of checking the goal: reached once per day; the streak grows when the goal was also
 * reached yesterday and starts again at 1 after a gap. `store` is what to save, null for nothing.
 */
export function checkGoal(
  met: boolean,
  state: StreakState,
  days: { today: string; yesterday: string },
): GoalCheck & { store: StreakState | null } {
  if (!met || state.lastWriteDate === days.today) return { reached: false, streak: state.streak, store: null };
  const streak = state.lastWriteDate === days.yesterday ? state.streak + 1 : 1;
  return { reached: true, streak, store: { streak, lastWriteDate: days.today } };
}

/** A streak whose last day is neither today nor yesterday has lapsed. */
export function hasLapsed(lastWriteDate: string | null, days: { today: string; yesterday: string }): boolean {
  return Boolean(lastWriteDate) && lastWriteDate !== days.today && lastWriteDate !== days.yesterday;
}

/** Words added must be a positive count; anything else adds nothing. */
export function wordsToAdd(words: number): number {
  return Number.isFinite(words) && words > 0 ? Math.floor(words) : 0;
}

/** A new daily goal: a whole number above 0, or a clear error. */
export function validGoal(goal: number): number {
  if (!Number.isSafeInteger(goal) || goal <= 0) throw new Error(`invalid daily goal: ${String(goal)}`);
  return goal;
}
