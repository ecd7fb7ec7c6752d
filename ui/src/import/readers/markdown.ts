// Markdown through markdown-it (CommonMark): "#" headings, emphasis, quotes, lists, "\" line breaks.
// HTML written inside the Markdown is passed on, to be simplified and sanitised like any other.
import MarkdownIt from "markdown-it";
import type { SourceDocument } from "../model";
import { simplifyHtml } from "./simplify";
import { decodeText } from "./text";

let parser: { render(text: string): string } | null = null;

export function markdownToHtml(text: string): string {
  parser ??= new MarkdownIt({ html: true, linkify: false, typographer: false, breaks: false });
  return parser.render(text);
}

export function readMarkdown(bytes: Uint8Array): SourceDocument {
  const { blocks, counts } = simplifyHtml(markdownToHtml(decodeText(bytes)));
  return { format: "md", title: null, description: null, sections: [{ title: null, blocks }], simplified: counts };
}
