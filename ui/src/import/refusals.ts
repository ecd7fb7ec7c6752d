// Why a file is not imported, in the words the writer sees. Nothing is stored when a file is refused.
import type { ImportFormat } from "./model";

export type RefusalReason =
  | "unsupported" | "legacyWord" | "empty" | "tooLarge" | "encrypted" | "protectedBook" | "malformed" | "manuskriptFolder" | "notManuskript";

/** Text past this size is refused: 50 MB is several times the longest novel ever printed. */
export const MAX_TEXT_BYTES = 50 * 1024 * 1024;
/** Markup inside a ZIP (XML, XHTML) may weigh a few times its text before it is read. */
export const MAX_MARKUP_BYTES = 4 * MAX_TEXT_BYTES;

const FORMAT_NAMES: Record<ImportFormat, string> = {
  docx: "Word (.docx)",
  odt: "OpenDocument (.odt)",
  md: "Markdown",
  txt: "de texto",
  html: "HTML",
  epub: "EPUB",
};

export function refusalMessage(reason: RefusalReason, format: ImportFormat | null): string {
  switch (reason) {
    case "unsupported":
      return "Este tipo de archivo no se puede importar. Elige un documento Word (.docx), OpenDocument (.odt), Markdown (.md), texto (.txt), HTML o EPUB.";
    case "legacyWord":
      return "Los documentos .doc de Word antiguos no se pueden importar. Ábrelo en tu procesador de textos y guárdalo como .docx.";
    case "empty":
      return "El archivo está vacío: no tiene texto que importar.";
    case "tooLarge":
      return "El archivo es demasiado grande: tiene más de 50 MB de texto.";
    case "encrypted":
      return "El documento está protegido con contraseña. Guárdalo sin contraseña y vuelve a intentarlo.";
    case "protectedBook":
      return "El libro EPUB está protegido contra copia (DRM) y no se puede leer.";
    case "manuskriptFolder":
      return "Este proyecto de Manuskript está guardado como carpeta: elige la carpeta que tiene su mismo nombre, al lado del archivo .msk.";
    case "notManuskript":
      return "No es un proyecto de Manuskript: falta su esquema (la carpeta «outline»).";
    case "malformed":
      return `El archivo está dañado o no es un documento ${format === null ? "válido" : `${FORMAT_NAMES[format]} válido`}.`;
  }
}

/** A file the importer will not take, with the reason the writer is told. */
export class ImportRefusal extends Error {
  constructor(
    readonly reason: RefusalReason,
    readonly format: ImportFormat | null,
    readonly detail = "",
  ) {
    super(refusalMessage(reason, format));
    this.name = "ImportRefusal";
  }
}
