// The formats a manuscript file may be in, told by its name.
import type { ImportFormat } from "../model";

const EXTENSIONS: Record<string, ImportFormat> = {
  docx: "docx",
  odt: "odt",
  md: "md",
  markdown: "md",
  txt: "txt",
  text: "txt",
  html: "html",
  htm: "html",
  xhtml: "html",
  epub: "epub",
};

/** The file chooser's filter. */
export const ACCEPTED_FILES = ".docx,.odt,.md,.markdown,.txt,.html,.htm,.xhtml,.epub";

export function formatOf(fileName: string): ImportFormat | null {
  const extension = /\.([^.]+)$/.exec(fileName.toLowerCase())?.[1] ?? "";
  return EXTENSIONS[extension] ?? null;
}
