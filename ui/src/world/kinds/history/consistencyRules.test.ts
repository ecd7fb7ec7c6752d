import { describe, expect, it } from "vitest";
import type { Character } from "@/data/records";
import type { ChapterCast } from "@/data/stores/chapters";
import type { TimelineEvent } from "@/data/stores/timelineEvents";
import { consistencyIssues, sceneCharacters, type ConsistencyIssue } from "./consistencyRules";

let nextId = 1;
/** An event of book `book` at sort key `at` with the given participants. */
function ev(title: string, type: string, at: number | undefined, participants: unknown[], book = 1, shared: number[] = []): TimelineEvent {
  const metadata = at === undefined ? { participants } : { sort_date: at, participants };
  return { id: nextId++, novel_id: book, title, type, metadata: JSON.stringify(metadata), secondary_novels: JSON.stringify(shared) };
}
const character = (id: number, name: string, novel = 1): Character => ({ id, name, novel_id: novel });
const cast = [character(1, "Elena"), character(2, "Darío"), character(3, "ELENA", 2), character(4, " elena ", 2)];

const error = (message: string): ConsistencyIssue => ({ kind: "error", message });
const warning = (message: string): ConsistencyIssue => ({ kind: "warning", message });

describe("births and deaths against the order of events", () => {
  it.each<[string, TimelineEvent[], ConsistencyIssue[]]>([
    [
      "a death before the birth: the error, and each event warns against the other",
      [ev("Nace Elena", "Nacimiento", 10, [1]), ev("Muere Elena", "Fallecimiento", 5, [1])],
      [
        error("Anacronismo crítico: Elena fallece antes de nacer."),
        warning('Elena aparece en "Nace Elena" después de su fallecimiento.'),
        warning('Elena aparece en "Muere Elena" antes de nacer.'),
      ],
    ],
    [
      "a battle before the birth warns once; the birth itself never does",
      [ev("Batalla", "Batalla", 3, [1]), ev("Nace Elena", "Nacimiento", 10, [1])],
      [warning('Elena aparece en "Batalla" antes de nacer.')],
    ],
    [
      "two births: one error, and the later one in load order is the birth used",
      [ev("Nace", "Nacimiento", 5, [1]), ev("Renace", "Nacimiento", 20, [1]), ev("Boda", "Evento Histórico", 10, [1])],
      [error("Múltiples nacimientos detectados para Elena."), warning('Elena aparece en "Boda" antes de nacer.')],
    ],
    [
      "two deaths give their own error",
      [ev("Muere", "Fallecimiento", 5, [2]), ev("Muere otra vez", "Fallecimiento", 6, [2])],
      [error("Múltiples fallecimientos detectados para Darío.")],
    ],
    [
      "an appearance after the death warns",
      [ev("Muere", "Fallecimiento", 5, [2]), ev("Fantasma", "Otro", 8, [2])],
      [warning('Darío aparece en "Fantasma" después de su fallecimiento.')],
    ],
    [
      "equal keys raise nothing",
      [ev("Nace", "Nacimiento", 4, [1]), ev("Bautizo", "Otro", 4, [1]), ev("Muere", "Fallecimiento", 9, [1]), ev("Funeral", "Otro", 9, [1])],
      [],
    ],
    [
      "a birth at 0 (and a missing key, which counts as 0) is a known birth",
      [ev("Nace", "Nacimiento", undefined, [1]), ev("Antes", "Otro", -1, [1])],
      [warning('Elena aparece en "Antes" antes de nacer.')],
    ],
    [
      "ids given as text are the same character; an unknown one is named Personaje",
      [ev("Nace", "Nacimiento", 10, ["1", 99]), ev("Antes", "Otro", 1, [1, "99"])],
      [warning('Elena aparece en "Antes" antes de nacer.'), warning('Personaje aparece en "Antes" antes de nacer.')],
    ],
    [
      "repeated births and deaths come first in load order, then each character by ascending id",
      [ev("Muere Darío", "Fallecimiento", 1, [2]), ev("Tarde", "Otro", 2, [2, 1]), ev("Nace Elena", "Nacimiento", 3, [1]), ev("Nace Elena", "Nacimiento", 3, [1])],
      [
        error("Múltiples nacimientos detectados para Elena."),
        warning('Elena aparece en "Tarde" antes de nacer.'),
        warning('Darío aparece en "Tarde" después de su fallecimiento.'),
      ],
    ],
    ["an event without participants raises nothing", [ev("Nace", "Nacimiento", 1, []), ev("Muere", "Fallecimiento", 0, [])], []],
  ])("%s", (_, events, expected) => {
    expect(consistencyIssues(events, cast)).toEqual(expected);
  });
});

describe("dead characters in the scenes of later books", () => {
  const books = [
    { id: 1, title: "Libro Uno" },
    { id: 2, title: "Libro Dos" },
    { id: 3, title: "Libro Tres" },
  ];
  const chapter = (id: number, book: number, characters: unknown, title: string | null = `Capítulo ${id}`): ChapterCast => ({
    id,
    novel_id: book,
    title,
    order_index: id,
    characters: typeof characters === "string" ? characters : JSON.stringify(characters),
  });
  // Elena (1) dies at 10 in book 1; book 2 starts at 20.
  const deathInBookOne = [ev("Nace Elena", "Nacimiento", 0, [1]), ev("Muere Elena", "Fallecimiento", 10, [1]), ev("Coronación", "Evento Histórico", 20, [], 2)];
  const flagged = (chapterId: number, book: number, text: string): ConsistencyIssue => ({
    kind: "warning",
    message: text,
    chapter: { novelId: book, chapterId },
  });

  it.each<[string, TimelineEvent[], ChapterCast[], ConsistencyIssue[]]>([
    [
      "a dead character in a chapter of a book whose events all come later is flagged, with the chapter",
      deathInBookOne,
      [chapter(7, 2, [2, 1])],
      [flagged(7, 2, 'Elena aparece en la escena de "Capítulo 7" (Libro Dos), cuyos hechos son posteriores a su fallecimiento.')],
    ],
    ["the death's own book is never judged", deathInBookOne, [chapter(7, 1, [1])], []],
    ["a book with an event before the death is not judged", [...deathInBookOne, ev("Recuerdo", "Otro", 4, [], 2)], [chapter(7, 2, [1])], []],
    ["a book that starts at the death itself is not judged", [...deathInBookOne.slice(0, 2), ev("Entierro", "Otro", 10, [], 2)], [chapter(7, 2, [1])], []],
    ["a book with no event of its own has no place", deathInBookOne, [chapter(7, 3, [1])], []],
    [
      "an event shared into a book does not place it (home books only)",
      [...deathInBookOne.slice(0, 2), ev("Compartido", "Otro", 30, [], 1, [3])],
      [chapter(7, 3, [1])],
      [],
    ],
    ["a living character is never flagged", deathInBookOne, [chapter(7, 2, [2])], []],
    [
      "a version of the character (same name, trimmed, ignoring case) is flagged under its own name",
      deathInBookOne,
      [chapter(8, 2, [3, 4])],
      [
        flagged(8, 2, 'ELENA aparece en la escena de "Capítulo 8" (Libro Dos), cuyos hechos son posteriores a su fallecimiento.'),
        flagged(8, 2, ' elena  aparece en la escena de "Capítulo 8" (Libro Dos), cuyos hechos son posteriores a su fallecimiento.'),
      ],
    ],
    [
      "a character listed twice in one chapter is flagged once; each chapter is flagged",
      deathInBookOne,
      [chapter(7, 2, [1, 1]), chapter(9, 2, [1], "  ")],
      [
        flagged(7, 2, 'Elena aparece en la escena de "Capítulo 7" (Libro Dos), cuyos hechos son posteriores a su fallecimiento.'),
        flagged(9, 2, 'Elena aparece en la escena de "Capítulo 9" (Libro Dos), cuyos hechos son posteriores a su fallecimiento.'),
      ],
    ],
    ["a scene list that does not parse holds no one", deathInBookOne, [chapter(7, 2, "[1,")], []],
  ])("%s", (_, events, chapters, expected) => {
    expect(consistencyIssues(events, cast, chapters, books)).toEqual(expected);
  });

  it("come after the issues of the events", () => {
    const events = [...deathInBookOne, ev("Fantasma", "Otro", 30, [1], 2)];
    expect(consistencyIssues(events, cast, [chapter(7, 2, [1])], books).map((issue) => issue.chapter === undefined)).toEqual([true, false]);
  });

  it.each([
    ["[3, \"4\", null, \"x\", 5.0]", [3, 4, 5]],
    ["", []],
    ["{}", []],
  ])("reads the scene list %s", (stored, ids) => {
    expect(sceneCharacters({ characters: stored })).toEqual(ids);
  });
});
