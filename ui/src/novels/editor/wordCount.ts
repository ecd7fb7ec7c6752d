// The word count of a chapter: the document's text with one space between blocks and one in place of
// each leaf (line break, rule), cut at U+0020 only; the non-empty pieces are the words.
import type { Node } from "@tiptap/pm/model";

const SPACE = 32;

/** Words of a plain text: runs of characters other than the ordinary space. */
export function countWordsInText(text: string): number {
  let words = 0;
  let inWord = false;
  for (let i = 0; i < text.length; i += 1) {
    if (text.charCodeAt(i) === SPACE) inWord = false;
    else if (!inWord) {
      inWord = true;
      words += 1;
    }
  }
  return words;
}

// Documents share unchanged blocks between versions, so a block's count is computed once. Blocks are
// always separated by a space, so no word runs from one top-level block into the next.
const blockCounts = new WeakMap<Node, number>();

function countBlock(block: Node): number {
  let count = blockCounts.get(block);
  if (count === undefined) {
    count = countWordsInText(block.textBetween(0, block.content.size, " ", " "));
    blockCounts.set(block, count);
  }
  return count;
}

/** The words of a document; cheap on every change, since only the blocks that changed are counted again. */
export function countWords(doc: Node): number {
  let total = 0;
  doc.forEach((block) => {
    total += countBlock(block);
  });
  return total;
}
