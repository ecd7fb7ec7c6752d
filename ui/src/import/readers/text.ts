// Plain text: UTF-8 (with or without its mark), UTF-16 with its mark, else Windows-1252 (which Latin-1
// text reads the same in). Paragraphs are separated by blank lines, or are single lines where a file
// has no blank lines at all (a word processor's "save as text").
import { NOTHING_SIMPLIFIED, type SourceDocument } from "../model";
import { escapeText, SCENE_BREAK } from "./simplify";

export function decodeText(bytes: Uint8Array): string {
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder("utf-16le").decode(bytes.subarray(2));
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder("utf-16be").decode(bytes.subarray(2));
  try {
    return new TextDecoder("utf-8", { fatal: true, ignoreBOM: false }).decode(bytes);
  } catch {
    return new TextDecoder("windows-1252").decode(bytes);
  }
}

/** Lines this long or longer that are followed by more text were wrapped by hand, not broken by the writer. */
const WRAPPED_LINE = 60;

function paragraphHtml(lines: readonly string[]): string {
  if (lines.length === 1 && SCENE_BREAK.test(lines[0] ?? "")) return "<hr>";
  const wrapped = lines.length > 1 && lines.slice(0, -1).every((line) => line.length >= WRAPPED_LINE);
  return `<p>${lines.map(escapeText).join(wrapped ? " " : "<br>")}</p>`;
}

/** Text as paragraphs (HTML blocks). */
export function textBlocks(text: string): string[] {
  const lines = text.replace(/\r\n?/g, "\n").split("\n").map((line) => line.replace(/\s+$/u, ""));
  const hasBlankLines = lines.some((line, i) => line.trim() === "" && i > 0 && i < lines.length - 1 && (lines[i - 1] ?? "").trim() !== "");
  if (!hasBlankLines) return lines.filter((line) => line.trim() !== "").map((line) => paragraphHtml([line.trim()]));
  const blocks: string[] = [];
  let paragraph: string[] = [];
  for (const line of lines) {
    if (line.trim() === "") {
      if (paragraph.length > 0) blocks.push(paragraphHtml(paragraph));
      paragraph = [];
    } else paragraph.push(line.trim());
  }
  if (paragraph.length > 0) blocks.push(paragraphHtml(paragraph));
  return blocks;
}

export function readText(bytes: Uint8Array): SourceDocument {
  return {
    format: "txt",
    title: null,
    description: null,
    sections: [{ title: null, blocks: textBlocks(decodeText(bytes)) }],
    simplified: { ...NOTHING_SIMPLIFIED },
  };
}
