// The one-time build of the search index, as the frame shows it: nothing, or how far it has come.
export type IndexBuild = { state: "idle" } | { state: "building"; done: number; total: number };

let current: IndexBuild = { state: "idle" };
const listeners = new Set<() => void>();

export function indexBuild(): IndexBuild {
  return current;
}

export function onIndexBuild(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function reportIndexBuild(next: IndexBuild): void {
  current = next;
  for (const listener of listeners) listener();
}
