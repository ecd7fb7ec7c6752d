// Book membership and world linking, one table of cases run on each store: the fallback store in the unit
// tests and the database of a real host in the end-to-end tests. Each case makes its own novels, so the
// cases can share one database.
import { expect } from "vitest";
import { ENCYCLOPEDIA_KINDS, SHARED_KINDS, type RecordKind } from "../kinds";
import { strictSecondaryNovels } from "../bookLinks";
import type { Shared } from "../records";
import { kindStore } from "../stores/encyclopedia";
import { saveNovel } from "../stores/novels";
import { syncBookLink } from "../stores/worldLinking";

type Book = "A" | "B" | "C";

interface Seed {
  /** A name unique within the case. */
  name: string;
  home: Book;
  /** Further books, the same with the ids written as texts, or a raw `secondary_novels` text (a malformed one, say). */
  shared?: Book[] | { asText: Book[] } | { raw: string };
  kind?: RecordKind;
}

type SharedRow = Record<string, unknown> & Shared & { id: number };
const storeOf = (kind: RecordKind) => kindStore<SharedRow>(kind);
const [LOCATIONS] = ENCYCLOPEDIA_KINDS;

async function seedCase(seeds: readonly Seed[]) {
  const novels = { A: await saveNovel({ title: "A" }), B: await saveNovel({ title: "B" }), C: await saveNovel({ title: "C" }) };
  const id = (book: Book) => Number(novels[book].id);
  for (const seed of seeds) {
    const kind = seed.kind ?? LOCATIONS;
    const given = seed.shared ?? [];
    const shared = "raw" in given ? given.raw : "asText" in given ? JSON.stringify(given.asText.map((book) => String(id(book)))) : JSON.stringify(given.map(id));
    await storeOf(kind).save(id(seed.home), { [kind.nameColumn]: seed.name, secondary_novels: shared } as Partial<SharedRow>);
  }
  return { id, novels };
}

export interface MembershipCase {
  name: string;
  seeds: Seed[];
  books: Book[];
  /** The names listed, in name order. */
  listed: string[];
}

export const MEMBERSHIP_CASES: MembershipCase[] = [
  {
    name: "home book or a shared book in the set; each record once even when both are",
    seeds: [
      { name: "Faro", home: "A" },
      { name: "Bahía", home: "C", shared: ["A"] },
      { name: "Cumbre", home: "C", shared: ["B"] },
      { name: "Abismo", home: "A", shared: ["A", "B"] },
    ],
    books: ["A", "B"],
    listed: ["Abismo", "Bahía", "Cumbre", "Faro"],
  },
  {
    name: "a record of another book is not listed; a malformed shared list counts as empty",
    seeds: [
      { name: "Muelle", home: "C", shared: ["B"] },
      { name: "Roto", home: "C", shared: { raw: "[1," } },
      { name: "Texto", home: "C", shared: { raw: '["x"]' } },
      { name: "Propio", home: "A" },
    ],
    books: ["A"],
    listed: ["Propio"],
  },
  {
    name: "ids kept as text in the shared list compare as numbers",
    seeds: [
      { name: "Isla", home: "C", shared: { asText: ["A"] } },
      { name: "Vacía", home: "C", shared: { raw: "" } },
    ],
    books: ["A"],
    listed: ["Isla"],
  },
];

export async function runMembershipCase(testCase: MembershipCase): Promise<void> {
  const { id } = await seedCase(testCase.seeds);
  const rows = await storeOf(LOCATIONS).getForBooksByName(testCase.books.map(id));
  expect(rows.map((row) => row.name)).toEqual(testCase.listed);
}

export interface LinkCase {
  name: string;
  seeds: Seed[];
  /** The world's novels (their records are rewritten). */
  world: Book[];
  toggle: { book: Book; linked: boolean };
  /** Each seeded record's further books afterwards, by name; a text when it must stay as stored. */
  after: Record<string, Book[] | { raw: string }>;
}

export const LINK_CASES: LinkCase[] = [
  {
    name: "linking shares every record of the world with the book, of every kind",
    seeds: [
      ...SHARED_KINDS.map((kind): Seed => ({ name: `Uno ${kind.table}`, home: "A", kind })),
      { name: "Ya", home: "A", shared: ["B"] },
      { name: "Propio de B", home: "B" },
      { name: "Fuera", home: "C" },
    ],
    world: ["A", "B"],
    toggle: { book: "B", linked: true },
    after: {
      ...Object.fromEntries(SHARED_KINDS.map((kind) => [`Uno ${kind.table}`, ["B"]])),
      Ya: ["B"],
      "Propio de B": [],
      Fuera: [],
    },
  },
  {
    name: "unlinking removes the book from every list of the world, hand-made sharing included",
    seeds: [
      { name: "Compartido", home: "A", shared: ["B", "C"] },
      { name: "A mano", home: "B", shared: ["A"] },
      { name: "Fuera", home: "C", shared: ["B"] },
    ],
    world: ["A", "B"],
    toggle: { book: "B", linked: false },
    after: { Compartido: ["C"], "A mano": ["A"], Fuera: ["B"] },
  },
  {
    name: "a record shared across books keeps its other books; one homed outside the world is not touched",
    seeds: [
      { name: "Viajero", home: "A", shared: ["C"] },
      { name: "Visitante", home: "C", shared: ["A"] },
    ],
    world: ["A", "B"],
    toggle: { book: "B", linked: true },
    after: { Viajero: ["C", "B"], Visitante: ["A"] },
  },
  {
    name: "every record of the world is written, changed or not; an unreadable list is left as it is",
    seeds: [
      { name: "Espaciado", home: "A", shared: { raw: "[ ]" } },
      { name: "Ilegible", home: "A", shared: { raw: "[3," } },
      { name: "Después", home: "A" },
    ],
    world: ["A"],
    toggle: { book: "C", linked: false },
    after: { Espaciado: { raw: "[]" }, Ilegible: { raw: "[3," }, Después: [] },
  },
];

export async function runLinkCase(testCase: LinkCase): Promise<void> {
  const { id } = await seedCase(testCase.seeds);
  await syncBookLink({ worldNovelIds: testCase.world.map(id), book: id(testCase.toggle.book), linked: testCase.toggle.linked });
  const rows = new Map<string, SharedRow>();
  for (const kind of SHARED_KINDS) {
    for (const book of ["A", "B", "C"] as const) {
      for (const row of await storeOf(kind).getOwn(id(book))) rows.set(String(row[kind.nameColumn]), row);
    }
  }
  for (const [name, expected] of Object.entries(testCase.after)) {
    const stored = rows.get(name)?.secondary_novels;
    if ("raw" in expected) expect(stored, name).toBe(expected.raw);
    else expect(strictSecondaryNovels(stored).map(Number), name).toEqual(expected.map(id));
  }
}
