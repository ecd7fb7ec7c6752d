// Plain text and Markdown: the two text formats, built as strings and delivered as UTF-8.
import { deliverFile } from "./deliver";
import { fileNameFromTitle } from "./fileName";
import { chapterParagraphs } from "./paragraphs";
import { chaptersInOrder, type ExportRequest } from "./request";

export function novelAsText({ novel, chapters }: ExportRequest): string {
  let text = `${novel.title.toUpperCase()}\n\n`;
  for (const chapter of chaptersInOrder(chapters)) {
    text += `\n\n--- ${chapter.title.toUpperCase()} ---\n\n`;
    text += chapterParagraphs(chapter.content).join("\n\n");
  }
  return text;
}

/** A line break inside a paragraph is a Markdown hard break (a backslash at the end of the line). */
const markdownLines = (paragraph: string): string => paragraph.replaceAll("\n", "\\\n");

export function novelAsMarkdown({ novel, chapters }: ExportRequest): string {
  let text = `# ${novel.title}\n\n`;
  if (typeof novel.description === "string" && novel.description !== "") text += `*${novel.description}*\n\n`;
  for (const chapter of chaptersInOrder(chapters)) {
    text += `\n\n## ${chapter.title}\n\n`;
    text += chapterParagraphs(chapter.content).map(markdownLines).join("\n\n");
  }
  return text;
}

const utf8 = (text: string): Uint8Array => new TextEncoder().encode(text);

export async function exportNovelAsTXT(request: ExportRequest): Promise<boolean> {
  const name = `${fileNameFromTitle(request.novel.title)}.txt`;
  await deliverFile(name, "text/plain;charset=utf-8", utf8(novelAsText(request)));
  return true;
}

export async function exportNovelAsMarkdown(request: ExportRequest): Promise<boolean> {
  const name = `${fileNameFromTitle(request.novel.title)}.md`;
  await deliverFile(name, "text/markdown;charset=utf-8", utf8(novelAsMarkdown(request)));
  return true;
}
