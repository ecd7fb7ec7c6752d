// An HTML page: its <title> and its body's text.
import type { SourceDocument } from "../model";
import { simplifyHtml } from "./simplify";
import { decodeText } from "./text";

export function readHtml(bytes: Uint8Array): SourceDocument {
  const { blocks, counts, title } = simplifyHtml(decodeText(bytes));
  return { format: "html", title, description: null, sections: [{ title: null, blocks }], simplified: counts };
}
