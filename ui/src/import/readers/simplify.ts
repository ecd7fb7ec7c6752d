// Any incoming HTML brought down to what a chapter holds: paragraphs, headings, quotes, lists, code, rules,
// line breaks and the five marks (plus links). Tables, notes and unknown elements become plain text,
// pictures are left out; each is counted for the preview. Works on parse5's tree, so it runs in a worker.
// This is a simplification, not the security boundary: the page sanitises every block again (DOMPurify).
import { parse, parseFragment, type DefaultTreeAdapterTypes } from "parse5";
import { NOTHING_SIMPLIFIED, type Simplified } from "../model";

type Node = DefaultTreeAdapterTypes.ChildNode | DefaultTreeAdapterTypes.Document | DefaultTreeAdapterTypes.DocumentFragment;
type Element = DefaultTreeAdapterTypes.Element;

/** Lists nest at most this deep; deeper lists are flattened into the deepest one kept. */
export const MAX_LIST_DEPTH = 8;

const isElement = (node: Node): node is Element => "tagName" in node;
const childrenOf = (node: Node): DefaultTreeAdapterTypes.ChildNode[] =>
  "childNodes" in node ? node.childNodes : [];
const attr = (element: Element, name: string): string | null => element.attrs.find((a) => a.name === name)?.value ?? null;

export function escapeText(text: string): string {
  return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
}
const escapeAttribute = (text: string) => escapeText(text).replace(/"/g, "&quot;");

const DROPPED = new Set([
  "script", "style", "noscript", "template", "head", "title", "meta", "link", "base", "iframe", "frame", "frameset",
  "object", "embed", "param", "button", "input", "select", "option", "textarea", "map", "area", "source", "track",
]);
const PICTURES = new Set(["img", "picture", "svg", "canvas", "video", "audio", "image"]);
const HEADINGS = new Set(["h1", "h2", "h3", "h4", "h5", "h6"]);
const CONTAINERS = new Set([
  "html", "body", "div", "section", "article", "main", "header", "footer", "aside", "nav", "figure", "figcaption",
  "details", "summary", "address", "hgroup", "dl", "dt", "dd", "center", "fieldset", "legend", "form", "font",
]);
const MARKS: Record<string, string> = {
  strong: "strong", b: "strong",
  em: "em", i: "em", cite: "em", dfn: "em", var: "em",
  u: "u",
  s: "s", strike: "s", del: "s",
  code: "code", kbd: "code", samp: "code", tt: "code",
};
/** Text broken in the middle of a chapter: kept as a rule, as the editor makes one when "***" is typed. */
export const SCENE_BREAK = /^(?:\*{1,3}|⁂|-{3,}|_{3,}|~{3,}|\*\s\*\s\*)$/u;

/** The alignment a paragraph or heading keeps: centred and right; left and justified are the editor's default look. */
function alignmentOf(element: Element): string | null {
  const style = attr(element, "style") ?? "";
  const fromStyle = /text-align\s*:\s*(center|right)/i.exec(style)?.[1];
  const fromAttribute = /^(center|right)$/i.exec(attr(element, "align") ?? "")?.[1];
  const fromClass = /\b(?:ink-|text-)?(center|centered|right)\b/i.exec(attr(element, "class") ?? "")?.[1];
  const found = (fromStyle ?? fromAttribute ?? fromClass)?.toLowerCase();
  if (found === "centered") return "center";
  return found ?? null;
}

/** Marks that a span's inline style asks for (LibreOffice and web editors write them so). */
function styleMarks(element: Element): string[] {
  const style = (attr(element, "style") ?? "").toLowerCase();
  const marks: string[] = [];
  if (/font-weight\s*:\s*(bold|[6-9]00)/.test(style)) marks.push("strong");
  if (/font-style\s*:\s*italic/.test(style)) marks.push("em");
  if (/text-decoration[^;]*underline/.test(style)) marks.push("u");
  if (/text-decoration[^;]*line-through/.test(style)) marks.push("s");
  return marks;
}

function textOf(node: Node): string {
  if (node.nodeName === "#text") return (node as DefaultTreeAdapterTypes.TextNode).value;
  if (isElement(node) && (DROPPED.has(node.tagName) || PICTURES.has(node.tagName))) return "";
  if (isElement(node) && node.tagName === "br") return "\n";
  return childrenOf(node).map(textOf).join("");
}

// Notes (footnotes, endnotes) as the common writers of HTML mark them: mammoth, pandoc, LibreOffice.
const NOTE_ID = /(?:^|[-_])(?:foot|end)note|^fn\d|^sd(?:foot|end)note\d+(?:sym)?$/i;

interface Notes {
  /** Note elements by id. */
  byId: Map<string, Element>;
  elements: Set<Element>;
}

function findNotes(root: Node): Notes {
  const byId = new Map<string, Element>();
  const elements = new Set<Element>();
  const walk = (node: Node) => {
    for (const child of childrenOf(node)) {
      if (!isElement(child)) continue;
      const id = attr(child, "id") ?? "";
      const isNote =
        (NOTE_ID.test(id) && !/ref|anc/i.test(id) && child.tagName !== "a" && child.tagName !== "sup") ||
        (child.tagName === "aside" && /footnote|endnote|rearnote/.test(attr(child, "epub:type") ?? ""));
      if (isNote) {
        byId.set(id, child);
        elements.add(child);
        continue;
      }
      walk(child);
    }
  };
  walk(root);
  return { byId, elements };
}

class Simplifier {
  readonly counts: Simplified = { ...NOTHING_SIMPLIFIED };
  /** The text of the first paragraph in the word processor's Title style, which is the book's title, not its text. */
  title: string | null = null;
  private readonly notes: Notes;
  private readonly noteNumbers = new Map<string, number>();
  /** Notes referenced inside the top-level block being written, placed after it. */
  private notesAfterBlock: string[] = [];

  constructor(root: Node) {
    this.notes = findNotes(root);
  }

  /** The top-level blocks of the tree. */
  blocks(root: Node): string[] {
    const out: string[] = [];
    this.flow(childrenOf(root), 0, out, true);
    // Notes nobody pointed at still keep their text, at the end.
    for (const [id, note] of this.notes.byId) {
      if (!this.noteNumbers.has(id)) out.push(this.noteParagraph(this.numberNote(id), note));
    }
    return out;
  }

  private numberNote(id: string): number {
    let number = this.noteNumbers.get(id);
    if (number === undefined) {
      number = this.noteNumbers.size + 1;
      this.noteNumbers.set(id, number);
      this.counts.footnotes += 1;
    }
    return number;
  }

  private noteParagraph(number: number, note: Element): string {
    const text = textOf(note).replace(/[↑↩︎\uFE0E]+\s*$/u, "").replace(/\s+/g, " ").trim();
    return `<p>[${number}] ${escapeText(text)}</p>`;
  }

  /**
   * Block content: blocks are written as they come, loose inline content is gathered into paragraphs.
   * `top` says the blocks are the document's own (notes are placed after each of those).
   */
  private flow(nodes: readonly DefaultTreeAdapterTypes.ChildNode[], listDepth: number, out: string[], top: boolean): void {
    let inline = "";
    const flush = () => {
      if (inline.replace(/<br>/g, "").trim() !== "") this.emit(out, `<p>${inline}</p>`, top);
      inline = "";
    };
    for (const node of nodes) {
      if (!isElement(node)) {
        if (node.nodeName === "#text") inline += escapeText((node as DefaultTreeAdapterTypes.TextNode).value);
        continue;
      }
      const tag = node.tagName;
      if (this.notes.elements.has(node) || DROPPED.has(tag)) continue;
      if (PICTURES.has(tag)) {
        this.counts.pictures += 1;
        continue;
      }
      if (tag === "br") {
        inline += "<br>";
        continue;
      }
      if (tag === "p" || HEADINGS.has(tag) || tag === "blockquote" || tag === "ul" || tag === "ol" || tag === "pre" || tag === "hr" || tag === "table" || CONTAINERS.has(tag) || tag === "li") {
        flush();
        this.block(node, listDepth, out, top);
        continue;
      }
      inline += this.inline(node);
    }
    flush();
  }

  private emit(out: string[], html: string, top: boolean): void {
    out.push(html);
    if (top && this.notesAfterBlock.length > 0) {
      out.push(...this.notesAfterBlock);
      this.notesAfterBlock = [];
    }
  }

  private block(element: Element, listDepth: number, out: string[], top: boolean): void {
    const tag = element.tagName;
    if (tag === "p" && /\bink-title\b/.test(attr(element, "class") ?? "")) {
      this.title ??= textOf(element).replace(/\s+/g, " ").trim() || null;
      return;
    }
    if (tag === "p" || HEADINGS.has(tag)) {
      const content = this.inlineChildren(element);
      const plain = textOf(element).trim();
      if (tag === "p" && SCENE_BREAK.test(plain)) {
        this.emit(out, "<hr>", top);
        return;
      }
      if (plain === "" && !/<br>/.test(content) && tag === "p") {
        // Empty paragraphs only space a word processor's page; pictures inside were counted.
        return;
      }
      const align = alignmentOf(element);
      const style = align === null ? "" : ` style="text-align: ${align}"`;
      this.emit(out, `<${tag}${style}>${content}</${tag}>`, top);
      return;
    }
    if (tag === "hr") {
      this.emit(out, "<hr>", top);
      return;
    }
    if (tag === "pre") {
      this.emit(out, `<pre><code>${escapeText(textOf(element))}</code></pre>`, top);
      return;
    }
    if (tag === "blockquote") {
      const inner: string[] = [];
      this.flow(element.childNodes, listDepth, inner, false);
      if (inner.length > 0) this.emit(out, `<blockquote>${inner.join("")}</blockquote>`, top);
      return;
    }
    if (tag === "ul" || tag === "ol") {
      this.list(element, listDepth, out, top);
      return;
    }
    if (tag === "li") {
      // A list item outside a list: its text as paragraphs.
      this.flow(element.childNodes, listDepth, out, top);
      return;
    }
    if (tag === "table") {
      this.counts.tables += 1;
      for (const row of rowsOf(element)) {
        const cells = childrenOf(row).filter(isElement).filter((cell) => cell.tagName === "td" || cell.tagName === "th");
        const text = cells.map((cell) => textOf(cell).replace(/\s+/g, " ").trim()).filter((t) => t !== "").join(" | ");
        if (text !== "") this.emit(out, `<p>${escapeText(text)}</p>`, top);
      }
      return;
    }
    // A container: its content is part of the flow; a centring container centres its paragraphs.
    if (tag === "center") {
      const inner: string[] = [];
      this.flow(element.childNodes, listDepth, inner, false);
      for (const html of inner) this.emit(out, html.replace(/^<p>/, '<p style="text-align: center">'), top);
      return;
    }
    if (tag === "form" || tag === "fieldset") this.counts.other += 1;
    this.flow(element.childNodes, listDepth, out, top);
  }

  private list(element: Element, listDepth: number, out: string[], top: boolean): void {
    const items: string[] = [];
    for (const child of element.childNodes) {
      if (!isElement(child)) {
        if (child.nodeName === "#text" && (child as DefaultTreeAdapterTypes.TextNode).value.trim() !== "") {
          items.push(`<li><p>${escapeText((child as DefaultTreeAdapterTypes.TextNode).value)}</p></li>`);
        }
        continue;
      }
      if (this.notes.elements.has(child)) continue;
      const inner: string[] = [];
      if (child.tagName === "li") this.listItem(child, listDepth + 1, inner);
      else this.flow([child], listDepth + 1, inner, false);
      if (inner.length > 0) items.push(child.tagName === "li" ? `<li>${inner.join("")}</li>` : `<li>${inner.join("")}</li>`);
    }
    if (items.length > 0) this.emit(out, `<${element.tagName}>${items.join("")}</${element.tagName}>`, top);
  }

  /** An item's content; a list inside it deeper than the limit gives its items as paragraphs of this one. */
  private listItem(item: Element, depth: number, out: string[]): void {
    if (depth < MAX_LIST_DEPTH) {
      this.flow(item.childNodes, depth, out, false);
      return;
    }
    let flattened = false;
    const flatten = (nodes: readonly DefaultTreeAdapterTypes.ChildNode[]): DefaultTreeAdapterTypes.ChildNode[] =>
      nodes.flatMap((node) => {
        if (isElement(node) && (node.tagName === "ul" || node.tagName === "ol")) {
          flattened = true;
          return node.childNodes.flatMap((child) => (isElement(child) && child.tagName === "li" ? flatten(child.childNodes) : [child]));
        }
        return [node];
      });
    const nodes = flatten(item.childNodes);
    if (flattened) this.counts.deepLists += 1;
    this.flow(nodes, depth, out, false);
  }

  private inlineChildren(element: Element): string {
    return element.childNodes.map((child) => this.inline(child)).join("");
  }

  private inline(node: DefaultTreeAdapterTypes.ChildNode): string {
    if (!isElement(node)) return node.nodeName === "#text" ? escapeText((node as DefaultTreeAdapterTypes.TextNode).value) : "";
    const tag = node.tagName;
    if (this.notes.elements.has(node) || DROPPED.has(tag)) return "";
    if (PICTURES.has(tag)) {
      this.counts.pictures += 1;
      return "";
    }
    if (tag === "br") return "<br>";
    if (tag === "a") {
      const href = attr(node, "href") ?? "";
      const target = href.startsWith("#") ? href.slice(1) : null;
      if (target !== null && this.notes.byId.has(target)) {
        const note = this.notes.byId.get(target);
        const number = this.numberNote(target);
        if (note !== undefined) this.notesAfterBlock.push(this.noteParagraph(number, note));
        return `[${number}]`;
      }
      if (target !== null && /ref|anc/i.test(target)) return ""; // a note's link back to its mark
      const content = this.inlineChildren(node);
      return /^(https?:|mailto:)/i.test(href) ? `<a href="${escapeAttribute(href)}">${content}</a>` : content;
    }
    if (tag === "sup" || tag === "sub") {
      const content = this.inlineChildren(node);
      return content;
    }
    const mark = MARKS[tag];
    if (mark !== undefined) return `<${mark}>${this.inlineChildren(node)}</${mark}>`;
    let content = this.inlineChildren(node);
    for (const styled of styleMarks(node).reverse()) content = `<${styled}>${content}</${styled}>`;
    return content;
  }
}

function rowsOf(table: Element): Element[] {
  return childrenOf(table)
    .filter(isElement)
    .flatMap((child) => (child.tagName === "tr" ? [child] : childrenOf(child).filter(isElement).filter((row) => row.tagName === "tr")));
}

export interface SimplifiedHtml {
  blocks: string[];
  counts: Simplified;
  /** The document's own `<title>` (a whole page), or its paragraph in the Title style. */
  title: string | null;
}

/** A whole HTML page or a fragment, as top-level chapter blocks. */
export function simplifyHtml(html: string): SimplifiedHtml {
  const whole = /<html[\s>]|<body[\s>]|<!doctype/i.test(html.slice(0, 2000));
  const root: Node = whole ? parse(html) : parseFragment(html);
  const simplifier = new Simplifier(root);
  const blocks = simplifier.blocks(root);
  return { blocks, counts: simplifier.counts, title: (whole ? findTitle(root) : null) ?? simplifier.title };
}

function findTitle(root: Node): string | null {
  for (const child of childrenOf(root)) {
    if (!isElement(child)) continue;
    if (child.tagName === "title") return textOf(child).replace(/\s+/g, " ").trim() || null;
    if (child.tagName === "body") return null;
    const found = findTitle(child);
    if (found !== null) return found;
  }
  return null;
}

/** Adds one tally of simplifications to another. */
export function addCounts(total: Simplified, more: Simplified): Simplified {
  const sum = { ...total };
  for (const key of Object.keys(sum) as Array<keyof Simplified>) sum[key] += more[key];
  return sum;
}
