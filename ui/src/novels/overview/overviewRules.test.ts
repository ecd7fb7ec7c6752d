import { describe, expect, it } from "vitest";
import { notesPlaceholder, sagaNovelIds } from "./overviewRules";

const NOVELS = [
  { id: 1, saga: "Ámbar" },
  { id: 2, saga: "ámbar" },
  { id: 3, saga: null },
  { id: 4, saga: "Ámbar" },
  { id: 5, saga: "" },
];

describe("saga novel ids", () => {
  it.each([
    ["a novel in a saga takes every novel of exactly that saga, in read order", NOVELS[3]!, [1, 4]],
    ["a saga name differing in letter case is another saga", NOVELS[1]!, [2]],
    ["a novel without saga is alone", NOVELS[2]!, [3]],
    ["an empty saga counts as none", NOVELS[4]!, [5]],
  ])("%s", (_case, novel, ids) => {
    expect(sagaNovelIds(novel, NOVELS)).toEqual(ids);
  });

  it("names the notes placeholder after its tab", () => {
    expect(notesPlaceholder("Notas")).toEqual({
      heading: "Apartado de Notas",
      text: "Aquí podrás gestionar todo el material de apoyo para tu novela. Crea fichas detalladas de notas para mantener la coherencia de tu universo.",
    });
  });
});
