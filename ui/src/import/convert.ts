// A read manuscript into the chapter editor's own blocks: every block goes through the sanitiser the AI
// answers use (only the chapter's own markup survives), then is read and written by the editor's
// format, so a chapter holds exactly what the editor would have made of it, counted by its own rule.
// The work is done a batch at a time, giving the page back in between, so a long book never freezes it.
import type { Node as DocNode } from "@tiptap/pm/model";
import { sanitizeAnswerHtml } from "@/ai";
import type { BlockKind, ChapterFormat, DocBlock, ImportedDocument, SourceDocument } from "./model";

/** Source blocks sanitised and read in one go: large enough to be cheap, small enough to be quick. */
const BATCH_CHARACTERS = 16_000;
/** The page is given back once the batches since the last pause took this long (a frame is ~16 ms). */
const SLICE_MS = 40;

export type Yield = () => Promise<void>;

/** Gives the page back to the browser until it has drawn and handled input. */
export const yieldToPage: Yield = () => new Promise((resolve) => setTimeout(resolve, 0));

function kindOf(block: DocNode): { kind: BlockKind; level: number } {
  switch (block.type.name) {
    case "heading":
      return { kind: "heading", level: Number(block.attrs.level) || 1 };
    case "paragraph":
      return { kind: "paragraph", level: 0 };
    case "horizontalRule":
      return { kind: "rule", level: 0 };
    default:
      return { kind: "other", level: 0 };
  }
}

/** The editor's blocks of one piece of HTML. */
export function editorBlocks(format: ChapterFormat, html: string, section: number): DocBlock[] {
  const doc = format.read(sanitizeAnswerHtml(html));
  const blocks: DocBlock[] = [];
  doc.forEach((block) => {
    const alone = format.schema.topNodeType.create(null, block);
    const text = block.textBetween(0, block.content.size, " ", " ");
    // An empty paragraph the reader let through (a lone line break read as nothing) is not kept.
    if (block.type.name === "paragraph" && block.content.size === 0) return;
    blocks.push({ ...kindOf(block), text, html: format.write(alone), words: format.countWords(alone), section });
  });
  return blocks;
}

export interface ConvertProgress {
  done: number;
  total: number;
}

/** The whole manuscript as editor blocks, a batch at a time. */
export async function convertDocument(
  source: SourceDocument,
  fileName: string,
  format: ChapterFormat,
  onProgress: (progress: ConvertProgress) => void = () => undefined,
  pause: Yield = yieldToPage,
): Promise<ImportedDocument> {
  const total = source.sections.reduce((sum, section) => sum + section.blocks.reduce((s, block) => s + block.length, 0), 0);
  let done = 0;
  const blocks: DocBlock[] = [];
  let sliceStart = performance.now();
  for (const [index, section] of source.sections.entries()) {
    let batch = "";
    const flush = async () => {
      if (batch === "") return;
      blocks.push(...editorBlocks(format, batch, index));
      done += batch.length;
      batch = "";
      if (performance.now() - sliceStart >= SLICE_MS) {
        onProgress({ done, total });
        await pause();
        sliceStart = performance.now();
      }
    };
    for (const block of section.blocks) {
      batch += block;
      if (batch.length >= BATCH_CHARACTERS) await flush();
    }
    await flush();
  }
  onProgress({ done, total });
  return {
    format: source.format,
    fileName,
    title: source.title,
    description: source.description,
    blocks,
    sections: source.sections.map((section) => ({ title: section.title })),
    simplified: source.simplified,
  };
}
