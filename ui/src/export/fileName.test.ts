import { describe, expect, it } from "vitest";
import { fileNameFromTitle, pagedFileName } from "./fileName";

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

describe("pagedFileName", () => {
  it.each([
    ["Mi novela", "letter", "pdf", "Mi_novela_LETTER.pdf"],
    ["Mi novela", "novel", "docx", "Mi_novela_NOVEL.docx"],
  ] as const)("%j, %s, %s → %j", (title, pageFormat, extension, expected) => {
    expect(pagedFileName(title, pageFormat, extension)).toBe(expected);
  });
});
