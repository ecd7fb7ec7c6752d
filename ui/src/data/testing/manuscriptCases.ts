// The import's store cases, one table run on each store: the fallback store in a unit test and the
// host's database in an end-to-end test. Each starts from an empty library, stores a novel to append
// to, imports, and reads everything back through the ordinary store operations.
import { expect } from "vitest";
import { getChapters, saveChapter } from "../stores/chapters";
import { getCharacters } from "../stores/characters";
import { getLocations } from "../stores/locations";
import { storeManuscript, type ManuscriptImport } from "../stores/manuscripts";
import { getNotes } from "../stores/notes";
import { getNovels, saveNovel } from "../stores/novels";

export interface ManuscriptCase {
  name: string;
  /** Order indexes of the chapters the existing novel has. */
  existing: number[];
  plan: (existingNovelId: number) => ManuscriptImport;
  /** The novel that ends up holding the chapters: the existing one or a new one with this title. */
  into: "existing" | { title: string; description: string };
  chapters: Array<{ title: string; order_index: number; word_count: number; content: string }>;
  characters?: string[];
  locations?: string[];
  notes?: string[];
}

const chapter = (title: string, words: number) => ({ title, content: `<p>${"palabra ".repeat(words).trim()}</p>`, word_count: words });

export const MANUSCRIPT_CASES: ManuscriptCase[] = [
  {
    name: "a new novel with its chapters in order",
    existing: [1],
    plan: () => ({ target: { kind: "new", title: "La huida", description: "Una novela." }, chapters: [chapter("Prólogo", 2), chapter("Capítulo 1", 3)] }),
    into: { title: "La huida", description: "Una novela." },
    chapters: [
      { title: "Prólogo", order_index: 1, word_count: 2, content: "<p>palabra palabra</p>" },
      { title: "Capítulo 1", order_index: 2, word_count: 3, content: "<p>palabra palabra palabra</p>" },
    ],
  },
  {
    name: "appended after the novel's own chapters, past a gap in their numbers",
    existing: [1, 3],
    plan: (id) => ({ target: { kind: "append", novelId: id }, chapters: [chapter("Capítulo 4", 1), chapter("Capítulo 5", 1)] }),
    into: "existing",
    chapters: [
      { title: "Existente 1", order_index: 1, word_count: 0, content: "" },
      { title: "Existente 3", order_index: 3, word_count: 0, content: "" },
      { title: "Capítulo 4", order_index: 4, word_count: 1, content: "<p>palabra</p>" },
      { title: "Capítulo 5", order_index: 5, word_count: 1, content: "<p>palabra</p>" },
    ],
  },
  {
    name: "a project with characters, places and notes",
    existing: [],
    plan: () => ({
      target: { kind: "new", title: "Proyecto", description: null },
      chapters: [chapter("Uno", 1)],
      characters: [{ name: "Elena", role: "Protagonista", description: "", biography: "Nació.", metadata: '{"narrative":{"incitingIncident":"x"}}' }],
      locations: [{ name: "Valdemora", type: "Ciudad", description: "Una ciudad." }],
      notes: [{ title: "Trama A", content: "Resumen." }],
    }),
    into: { title: "Proyecto", description: "" },
    chapters: [{ title: "Uno", order_index: 1, word_count: 1, content: "<p>palabra</p>" }],
    characters: ["Elena"],
    locations: ["Valdemora"],
    notes: ["Trama A"],
  },
];

/** Runs one case on whichever store the operations reach; the library must start empty. */
export async function runManuscriptCase(testCase: ManuscriptCase): Promise<void> {
  const existing = await saveNovel({ title: "Existente" });
  for (const index of testCase.existing) {
    await saveChapter(existing.id, { title: `Existente ${index}`, content: "", order_index: index, word_count: 0, characters: "[]", metadata: "{}" });
  }
  const novelId = await storeManuscript(testCase.plan(existing.id));
  const novels = await getNovels();
  if (testCase.into === "existing") {
    expect(novelId).toBe(existing.id);
    expect(novels).toHaveLength(1);
  } else {
    expect(novels).toHaveLength(2);
    const made = novels.find((novel) => novel.id === novelId);
    expect({ title: made?.title, description: made?.description ?? "" }).toEqual(testCase.into);
  }
  const chapters = (await getChapters(novelId)).map(({ title, order_index, word_count, content }) => ({ title, order_index, word_count, content: content ?? "" }));
  expect(chapters).toEqual(testCase.chapters);
  expect((await getCharacters(novelId)).map((c) => c.name)).toEqual(testCase.characters ?? []);
  expect((await getLocations(novelId)).map((l) => l.name)).toEqual(testCase.locations ?? []);
  expect((await getNotes(novelId)).map((n) => n.title)).toEqual(testCase.notes ?? []);
}

/** A refused import (here: appending to a novel that is gone) changes nothing. */
export async function runRefusedImport(snapshot: () => Promise<unknown>): Promise<void> {
  await saveNovel({ title: "Existente" });
  const before = await snapshot();
  await expect(storeManuscript({ target: { kind: "append", novelId: 999_999 }, chapters: [chapter("Uno", 1)] })).rejects.toThrow();
  expect(await snapshot()).toEqual(before);
}
