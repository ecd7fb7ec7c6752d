import { describe, expect, it } from "vitest";
import { fileNameFromTitle } from "./fileName";

describe("fileNameFromTitle", () => {
  it.each([
    ["Mi novela", "Mi_novela"],
    ["Dos  espacios", "Dos_espacios"],
    ["  bordes  ", "_bordes_"],
    ["tab\ty\nsalto", "tab_y_salto"],
    ["Cuentos & Leyendas: ¿Sur?", "Cuentos_&_Leyendas:_¿Sur?"],
    ["Niño/Año", "Niño/Año"],
    ["", ""],
  ])("%j → %j", (title, expected) => {
    expect(fileNameFromTitle(title)).toBe(expected);
  });
});
