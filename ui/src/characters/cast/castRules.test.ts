import { describe, expect, it, vi } from "vitest";
import { belongsToCast, byName, deleteCharacterConfirmation, isShared, linkedNovelIds } from "./castRules";

describe("cast membership", () => {
  it.each([
    ["home novel in the set", { novel_id: 3, secondary_novels: "[]" }, [3], true],
    ["home novel given as text", { novel_id: "3" }, [3], true],
    ["shared into a novel of the set (JSON text)", { novel_id: 9, secondary_novels: "[1, 3]" }, [3], true],
    ["shared as a list of texts", { novel_id: 9, secondary_novels: ["3"] }, [3], true],
    ["neither home nor shared", { novel_id: 9, secondary_novels: "[4]" }, [3], false],
    ["an empty shared text", { novel_id: 9, secondary_novels: "" }, [3], false],
    ["a malformed shared text counts as none", { novel_id: 9, secondary_novels: "[3" }, [3], false],
    ["no linked novel", { novel_id: 3 }, [], false],
  ])("%s", (_case, character, ids, member) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(belongsToCast(character, ids)).toBe(member);
  });

  it("marks shared characters, picks the linked novels and orders by name", () => {
    expect(isShared({ secondary_novels: "[2]" })).toBe(true);
    expect(isShared({ secondary_novels: "[]" })).toBe(false);
    expect(linkedNovelIds(1, [2, 3])).toEqual([2, 3]);
    expect(linkedNovelIds(1, [])).toEqual([1]);
    expect(byName([{ name: "bruno" }, { name: "Ana" }, { name: "Bea" }]).map((c) => c.name)).toEqual(["Ana", "Bea", "bruno"]);
  });

  it.each([
    ["Elena", "page", '¿Estás seguro de que quieres eliminar a "Elena"? Esta acción no se puede deshacer.', "Eliminar Personaje"],
    ["", "page", '¿Estás seguro de que quieres eliminar a "este personaje"? Esta acción no se puede deshacer.', "Eliminar Personaje"],
    ["Elena", "cast", '¿Estás seguro de que quieres eliminar a "Elena"?', "Eliminar"],
  ] as const)("delete question for %j on the %s", (name, place, message, confirmText) => {
    expect(deleteCharacterConfirmation(name, place)).toEqual({ title: "Eliminar Personaje", message, confirmText });
  });
});
