// Saving the chapter text after a pause. Each change restarts a 1000 ms timer; when it fires, the
// increase in words over the last save is recorded as written today, the daily goal is checked, and the
// text and its count are written. Saves of one chapter run one at a time, in order. When the page itself
// is going away, whatever is not written yet is sent at once (see `saveNow`).
import type { GoalCheck } from "@/data/stores/writingStats";

export const SAVE_DELAY_MS = 1000;

export interface ChapterText {
  html: string;
  wordCount: number;
}

/** Where a save goes: the chapter row and the writing statistics. */
export interface SaveTarget {
  writeText(text: ChapterText): Promise<void>;
  trackWritingActivity(words: number): Promise<void>;
  checkGoalReached(): Promise<GoalCheck>;
}

export interface SaveEvents {
  /** The text is stored: the open chapter and the chapter list take it. */
  saved(text: ChapterText): void;
  goalReached(streak: number): void;
  failed(error: unknown): void;
}

export interface Timers {
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const realTimers: Timers = {
  setTimeout: (run, ms) => globalThis.setTimeout(run, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface ChapterSaverOptions {
  /** The chapter's `word_count` as loaded: the base of the first increase. */
  savedWordCount: number;
  target: SaveTarget;
  events: SaveEvents;
  delayMs?: number;
  timers?: Timers;
}

interface Take {
  text: ChapterText;
  /** Later takes hold newer text; an older text is never written after a newer one. */
  order: number;
}

export class ChapterSaver {
  private readonly target: SaveTarget;
  private readonly events: SaveEvents;
  private readonly delayMs: number;
  private readonly timers: Timers;
  /** The count up to which increases have been recorded (or given up, when words were removed). */
  private baseline: number;
  private read: (() => ChapterText) | null = null;
  private timer: unknown = null;
  /** A change that no save has taken yet. */
  private dirty = false;
  private running: Promise<void> | null = null;
  /** The timer fired while a save was running: run again when it ends. */
  private queued = false;
  private takes = 0;
  private writtenOrder = 0;
  /** The take of the running save whose text has not been sent yet. */
  private unsent: Take | null = null;
  private readonly urgent = new Set<Promise<void>>();

  constructor(options: ChapterSaverOptions) {
    this.baseline = options.savedWordCount;
    this.target = options.target;
    this.events = options.events;
    this.delayMs = options.delayMs ?? SAVE_DELAY_MS;
    this.timers = options.timers ?? realTimers;
  }

  /** The document changed; `read` gives its text when a save takes it (serialising is left until then). */
  changed(read: () => ChapterText): void {
    this.read = read;
    this.dirty = true;
    this.restartTimer();
  }

  /** The editor is closing: keep what it shows now for the pending save, which still runs on time. */
  detach(): void {
    if (!this.dirty || this.read === null) return;
    const text = this.read();
    this.read = () => text;
  }

  /** True while a change waits for its save or a save is under way. */
  get busy(): boolean {
    return this.dirty || this.running !== null || this.urgent.size > 0;
  }

  /** Runs the pending save now instead of waiting for the timer, and waits for every save to end. */
  async settle(): Promise<void> {
    if (this.dirty) {
      this.cancelTimer();
      this.start();
    }
    await this.idle();
  }

  /**
   * The page is going away: send the newest text now, with the words it adds, without waiting for a save
   * under way (its own, older text is then not written). The goal is checked once the words are in.
   */
  saveNow(): void {
    let take: Take | null = null;
    if (this.dirty && this.read !== null) {
      this.cancelTimer();
      this.dirty = false;
      this.queued = false;
      take = { text: this.read(), order: ++this.takes };
    } else if (this.unsent !== null && this.unsent.order > this.writtenOrder) {
      take = this.unsent;
    }
    if (take === null) return;
    this.writtenOrder = take.order;
    const words = this.claimIncrease(take.text.wordCount);
    const text = take.text;
    const write = this.target.writeText(text).then(() => this.events.saved(text));
    const record = words.delta > 0 ? this.record(words) : Promise.resolve();
    const done = Promise.all([write, record])
      .then(() => undefined)
      .catch((error: unknown) => this.events.failed(error))
      .finally(() => this.urgent.delete(done));
    this.urgent.add(done);
  }

  /** Resolves when no save is pending or under way (the next change starts the cycle again). */
  async idle(): Promise<void> {
    while (this.running !== null || this.urgent.size > 0) {
      await Promise.all([this.running, ...this.urgent]);
    }
  }

  private restartTimer(): void {
    this.cancelTimer();
    this.timer = this.timers.setTimeout(() => {
      this.timer = null;
      if (this.running !== null) this.queued = true;
      else this.start();
    }, this.delayMs);
  }

  private cancelTimer(): void {
    if (this.timer === null) return;
    this.timers.clearTimeout(this.timer);
    this.timer = null;
  }

  private start(): void {
    if (!this.dirty || this.read === null) return;
    this.dirty = false;
    const take: Take = { text: this.read(), order: ++this.takes };
    const run = this.save(take)
      .catch((error: unknown) => this.events.failed(error))
      .finally(() => {
        this.running = null;
        this.unsent = null;
        if (this.queued) {
          this.queued = false;
          this.start();
        }
      });
    this.running = run;
  }

  private async save(take: Take): Promise<void> {
    this.unsent = take;
    const words = this.claimIncrease(take.text.wordCount);
    // A failure to record the words must not keep the text from being written: it is reported after.
    let recordFailure: { error: unknown } | null = null;
    if (words.delta > 0) await this.record(words).catch((error: unknown) => (recordFailure = { error }));
    if (take.order > this.writtenOrder) {
      this.writtenOrder = take.order;
      this.unsent = null;
      await this.target.writeText(take.text);
      this.events.saved(take.text);
    }
    if (recordFailure !== null) throw (recordFailure as { error: unknown }).error;
  }

  /** The increase over the baseline, which moves to the new count at once so no increase counts twice. */
  private claimIncrease(wordCount: number): { delta: number; previous: number; count: number } {
    const previous = this.baseline;
    this.baseline = wordCount;
    return { delta: wordCount - previous, previous, count: wordCount };
  }

  private async record(words: { delta: number; previous: number; count: number }): Promise<void> {
    try {
      await this.target.trackWritingActivity(words.delta);
    } catch (error) {
      // Not recorded: the next save tries again with the same base, unless a newer count took over.
      if (this.baseline === words.count) this.baseline = words.previous;
      throw error;
    }
    const goal = await this.target.checkGoalReached();
    if (goal.reached) this.events.goalReached(goal.streak);
  }
}
