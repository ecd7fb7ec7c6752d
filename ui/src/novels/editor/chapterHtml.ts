// The chapter's HTML, as the editor's own serialiser writes it, built block by block. Documents share
// unchanged blocks between versions, so after an edit only the changed blocks are serialised again and a
// save of a long chapter costs little more than a short one. The blocks a save will need are serialised
// ahead, while the page is idle (`prepareChapterHtml`), so not even the first save after opening a long
// chapter does that work in one piece.
import { DOMSerializer, type Node } from "@tiptap/pm/model";

const blockHtml = new WeakMap<Node, string>();
let scratch: HTMLDivElement | null = null;

function serialiseBlock(block: Node): string {
  // A document of its own, as the editor's serialiser uses: nothing runs or loads in it.
  scratch ??= document.implementation.createHTMLDocument().createElement("div");
  scratch.replaceChildren(DOMSerializer.fromSchema(block.type.schema).serializeNode(block));
  return scratch.innerHTML;
}

function htmlOf(block: Node): string {
  let text = blockHtml.get(block);
  if (text === undefined) {
    text = serialiseBlock(block);
    blockHtml.set(block, text);
  }
  return text;
}

export function chapterHtml(doc: Node): string {
  let html = "";
  doc.forEach((block) => {
    html += htmlOf(block);
  });
  return html;
}

/** Serialises the document's blocks not serialised yet, while `timeLeft()` is above zero; true once all are. */
export function prepareChapterHtml(doc: Node, timeLeft: () => number): boolean {
  for (let i = 0; i < doc.childCount; i++) {
    const block = doc.child(i);
    if (blockHtml.has(block)) continue;
    if (timeLeft() <= 0) return false;
    htmlOf(block);
  }
  return true;
}
