// Worlds are derived from the novels each time the page loads, never stored: a saga (every novel with the
// same saga text) or a single novel without a saga.
import type { Novel } from "@/data/records";

export interface World {
  /** The saga text, else "single_" and the novel id. */
  id: string;
  /** The saga text, else the novel's title. */
  name: string;
  isSaga: boolean;
  /** In the order of the novel list. */
  novels: Novel[];
  /** The picture of the first novel that has one. */
  image: string | null;
}

/** A novel's saga, or null when it has none (no text, or only blanks). */
export function sagaOf(novel: Pick<Novel, "saga">): string | null {
  return typeof novel.saga === "string" && novel.saga.trim() !== "" ? novel.saga : null;
}

/** The worlds of the novel list, in the order each was first seen. */
export function groupWorlds(novels: readonly Novel[]): World[] {
  const worlds = new Map<string, World>();
  for (const novel of novels) {
    const saga = sagaOf(novel);
    const id = saga ?? `single_${novel.id}`;
    const world = worlds.get(id) ?? { id, name: saga ?? novel.title, isSaga: saga !== null, novels: [], image: null };
    world.novels.push(novel);
    if (world.image === null && typeof novel.image === "string" && novel.image !== "") world.image = novel.image;
    worlds.set(id, world);
  }
  return [...worlds.values()];
}

/** The worlds whose name contains the search, ignoring case. */
export function filterWorlds(worlds: readonly World[], search: string): World[] {
  const wanted = search.toLowerCase();
  return worlds.filter((world) => world.name.toLowerCase().includes(wanted));
}

export function novelCountLabel(count: number): string {
  return `${count} ${count === 1 ? "Novela" : "Novelas"}`;
}

/** Linked books after a toggle: a linked book is removed, another one appended at the end. */
export function toggledActive(active: readonly number[], id: number): { active: number[]; linked: boolean } {
  return active.includes(id) ? { active: active.filter((book) => book !== id), linked: false } : { active: [...active, id], linked: true };
}
