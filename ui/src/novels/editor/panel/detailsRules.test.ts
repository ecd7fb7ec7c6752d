import { describe, expect, it } from "vitest";
import { chipLabel, emptyPickerText, pickable, tensionOf, toggledStatus, withCharacter, withoutCharacter } from "./detailsRules";

const cast = [
  { id: 1, name: "Lira" },
  { id: 2, name: "Falken" },
];

describe("chapter details", () => {
  it.each([
    { value: null, level: 1 },
    { value: "", level: 1 },
    { value: undefined, level: 1 },
    { value: 7, level: 7 },
    { value: "4", level: 4 },
    { value: 12, level: 10 },
  ])("tension $value reads as $level", ({ value, level }) => {
    expect(tensionOf(value)).toBe(level);
  });

  it.each([
    { status: "published", next: "draft" },
    { status: "draft", next: "published" },
    { status: "archived", next: "published" },
    { status: null, next: "published" },
  ])("the switch turns $status into $next", ({ status, next }) => {
    expect(toggledStatus(status)).toBe(next);
  });

  it("names the chips, and a character gone from the cast reads as loading", () => {
    expect([1, 9].map((id) => chipLabel(id, cast))).toEqual(["Lira", "Cargando..."]);
  });

  it("keeps the scene in the order characters were added, each once", () => {
    let scene = withCharacter([], 2);
    scene = withCharacter(scene, 1);
    scene = withCharacter(scene, 2);
    expect(scene).toEqual([2, 1]);
    expect(withoutCharacter(scene, 2)).toEqual([1]);
  });

  it("offers only characters not in the scene, and says why when there are none", () => {
    expect(pickable(cast, [2])).toEqual([{ id: 1, name: "Lira" }]);
    expect(pickable(cast, [1, 2])).toEqual([]);
    expect(emptyPickerText([])).toBe("No hay personajes en este proyecto");
    expect(emptyPickerText(cast)).toBe("Todos los personajes están en escena");
  });
});
