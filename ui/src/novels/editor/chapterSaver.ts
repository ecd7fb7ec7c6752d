// Saving the chapter text after a pause. Each change restarts a 1000 ms timer; when it fires, the
// increase in words over the last save is recorded as written today, the daily goal is checked, and the
// text and its count are written. Saves of one chapter run one at a time, in order. When the page itself
// is going away, whatever is not written yet is sent at once (see `saveNow`), and `unwritten` gives the
// newest text not known to be written yet, for a copy that outlives the page.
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
  /** The chapter's `content` as loaded: what the row holds until a save is written. */
  storedHtml: string;
  target: SaveTarget;
  events: SaveEvents;
  delayMs?: number;
  timers?: Timers;
}

/** A text that is not known to be written yet. */
export interface UnwrittenText {
  text: ChapterText;
  /** The count up to which increases are recorded (or on their way): where the next increase starts. */
  countedWords: number;
  /** Every text the chapter's row may hold meanwhile. */
  storedTexts: string[];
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
  /** The newest take, and the newest one whose write finished. */
  private latest: Take | null = null;
  private confirmedOrder = 0;
  /** What the row may hold while no write is under way. */
  private stored: string[];
  /** Since the last moment no write was under way: the texts sent, and whether any write succeeded. */
  private writesUnderWay = 0;
  private sent: string[] = [];
  private anyLanded = false;

  constructor(options: ChapterSaverOptions) {
    this.baseline = options.savedWordCount;
    this.stored = [options.storedHtml];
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

  /** True while some text is not known to be written: a change waiting for its save, or a write not finished. */
  get holdsUnwrittenText(): boolean {
    return this.dirty || (this.latest !== null && this.latest.order > this.confirmedOrder);
  }

  /** The newest text not known to be written yet (null when the row has it), with what the row may hold. */
  unwritten(): UnwrittenText | null {
    if (!this.holdsUnwrittenText) return null;
    const text = this.dirty && this.read !== null ? this.read() : (this.latest as Take).text;
    return { text, countedWords: this.baseline, storedTexts: [...this.stored, ...this.sent] };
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
      take = this.newTake(this.take());
    } else if (this.unsent !== null && this.unsent.order > this.writtenOrder) {
      take = this.unsent;
    }
    if (take === null) return;
    this.writtenOrder = take.order;
    const words = this.claimIncrease(take.text.wordCount);
    const write = this.write(take);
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
    const take = this.newTake(this.take());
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
      await this.write(take);
    }
    if (recordFailure !== null) throw (recordFailure as { error: unknown }).error;
  }

  /** The text of the change, read once: the reader holds the editor, which must not outlive its page. */
  private take(): ChapterText {
    const text = (this.read as () => ChapterText)();
    this.read = null;
    return text;
  }

  private newTake(text: ChapterText): Take {
    this.latest = { text, order: ++this.takes };
    return this.latest;
  }

  private async write(take: Take): Promise<void> {
    this.writesUnderWay += 1;
    this.sent.push(take.text.html);
    try {
      await this.target.writeText(take.text);
      this.anyLanded = true;
      this.confirmedOrder = Math.max(this.confirmedOrder, take.order);
    } finally {
      this.writesUnderWay -= 1;
      if (this.writesUnderWay === 0) this.quiet();
    }
    this.events.saved(take.text);
  }

  /**
   * No write is under way: the row holds one of the texts sent since the last quiet moment (any of them
   * may have landed last), or, when none of those writes succeeded, what it held before.
   */
  private quiet(): void {
    if (this.anyLanded) this.stored = this.sent;
    this.sent = [];
    this.anyLanded = false;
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
