// The chapter's HTML, as the editor's own serialiser writes it, built block by block. Documents share
// unchanged blocks between versions, so after an edit only the changed blocks are serialised again and a
// save of a long chapter costs little more than a short one.
import { DOMSerializer, type Node } from "@tiptap/pm/model";

const blockHtml = new WeakMap<Node, string>();
let scratch: HTMLDivElement | null = null;

function serialiseBlock(block: Node): string {
  // A document of its own, as the editor's serialiser uses: nothing runs or loads in it.
  scratch ??= document.implementation.createHTMLDocument().createElement("div");
  scratch.replaceChildren(DOMSerializer.fromSchema(block.type.schema).serializeNode(block));
  return scratch.innerHTML;
}

export function chapterHtml(doc: Node): string {
  let html = "";
  doc.forEach((block) => {
    let text = blockHtml.get(block);
    if (text === undefined) {
      text = serialiseBlock(block);
      blockHtml.set(block, text);
    }
    html += text;
  });
  return html;
}
