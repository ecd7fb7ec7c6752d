// Chapter paragraphs: the plain-text paragraphs every writer but EPUB draws from a chapter's HTML.
import { isElement, isText, parseHtmlFragment, type HtmlNode } from "./html";

const BLOCKS = new Set(["p", "div", "h1", "h2", "h3"]);

const isBlank = (text: string): boolean => text.trim() === "";

function containsBlock(nodes: readonly HtmlNode[]): boolean {
  return nodes.some((node) => isElement(node) && (BLOCKS.has(node.tagName) || containsBlock(node.childNodes)));
}

/**
 * With block elements: one paragraph per block, in document order. A block nested in another one
 * cuts the outer block's text around it, so every text is given once. A line break inside a block
 * stays in its paragraph as "\n" (each writer draws it as its own kind of line break).
 * Text outside any block is dropped.
 */
function blockParagraphs(nodes: readonly HtmlNode[]): string[] {
  const paragraphs: string[] = [];
  let run: string | null = null; // text of the innermost open block; null outside every block
  const flush = (): void => {
    if (run !== null) paragraphs.push(run);
  };
  const walk = (list: readonly HtmlNode[], insideBlock: boolean): void => {
    for (const node of list) {
      if (isText(node)) {
        // A newline in the markup is only white space; line breaks come from <br>.
        if (run !== null) run += node.value.replace(/\r?\n/g, " ");
      } else if (isElement(node)) {
        if (node.tagName === "br") {
          if (run !== null) run += "\n";
        } else if (BLOCKS.has(node.tagName)) {
          flush();
          run = "";
          walk(node.childNodes, true);
          flush();
          // Text after a nested block belongs to the enclosing block again, as a new paragraph.
          run = insideBlock ? "" : null;
        } else {
          walk(node.childNodes, insideBlock);
        }
      }
    }
  };
  walk(nodes, false);
  return paragraphs;
}

/** Without block elements: the text is cut at every line-break element. */
function lineParagraphs(nodes: readonly HtmlNode[]): string[] {
  const pieces: string[] = [""];
  const walk = (list: readonly HtmlNode[]): void => {
    for (const node of list) {
      if (isText(node)) pieces[pieces.length - 1] += node.value;
      else if (isElement(node)) {
        if (node.tagName === "br") pieces.push("");
        else walk(node.childNodes);
      }
    }
  };
  walk(nodes);
  return pieces;
}

export function chapterParagraphs(html: string | null | undefined): string[] {
  if (html === null || html === undefined || html === "") return [];
  const nodes = parseHtmlFragment(html);
  const paragraphs = containsBlock(nodes) ? blockParagraphs(nodes) : lineParagraphs(nodes);
  // Line breaks at either end of a paragraph break nothing.
  return paragraphs.map((text) => text.replace(/^\n+|\n+$/g, "")).filter((text) => !isBlank(text));
}
