import { describe, expect, it } from "vitest";
import { NOTHING_SIMPLIFIED } from "./model";
import { confirmText, simplificationNotes, titleFromFileName, totalsLine } from "./previewRules";

describe("the preview's words", () => {
  it("names each kind of simplification once, in the singular for one", () => {
    expect(simplificationNotes({ ...NOTHING_SIMPLIFIED, footnotes: 3, pictures: 1, tables: 2, comments: 12000 })).toEqual([
      "3 notas al pie convertidas en texto",
      "2 tablas convertidas en texto",
      "12.000 comentarios omitidos",
      "1 imagen omitida",
    ]);
    expect(simplificationNotes(NOTHING_SIMPLIFIED)).toEqual([]);
  });

  it.each([
    ["Mi novela.docx", "Mi novela"],
    ["la_huida.v2.md", "la huida.v2"],
    ["/home/ana/Documentos/Libro.epub", "Libro"],
    [".md", "Manuscrito importado"],
  ])("a file named %s gives the novel the title %s", (name, title) => {
    expect(titleFromFileName(name)).toBe(title);
  });

  it("counts with the digit grouping and the right number", () => {
    expect(totalsLine(60, 240696)).toBe("60 capítulos · 240.696 palabras");
    expect(totalsLine(1, 1)).toBe("1 capítulo · 1 palabra");
    expect(confirmText(1)).toBe("Importar 1 capítulo");
  });
});
