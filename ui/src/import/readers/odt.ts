// OpenDocument text: content.xml read into HTML. Outline headings become headings, the Title style the
// book's title; bold, italic, underline, strike-through and centring come from the automatic styles.
// Notes become text after their paragraph, annotations are left out, tracked deletions are not text.
import { NOTHING_SIMPLIFIED, type Simplified, type SourceDocument } from "../model";
import { ImportRefusal } from "../refusals";
import { escapeText, simplifyHtml, addCounts } from "./simplify";
import { childElements, elementsNamed, firstNamed, parseXml, textContent, type XmlElement } from "./xml";
import { openZip, textOfEntry } from "./zip";

interface StyleInfo {
  parent: string | null;
  marks: string[];
  center: boolean;
  numbered: boolean;
}

function readStyles(root: XmlElement | null, into: Map<string, StyleInfo>): void {
  if (root === null) return;
  for (const style of [...elementsNamed(root, "style:style"), ...elementsNamed(root, "text:list-style")]) {
    const name = style.getAttribute("style:name");
    if (!name) continue;
    const text = firstNamed(style, "style:text-properties");
    const paragraph = firstNamed(style, "style:paragraph-properties");
    const marks: string[] = [];
    if (text !== null) {
      if (/bold|[6-9]00/.test(text.getAttribute("fo:font-weight") ?? "")) marks.push("strong");
      if (text.getAttribute("fo:font-style") === "italic") marks.push("em");
      const underline = text.getAttribute("style:text-underline-style");
      if (underline && underline !== "none") marks.push("u");
      const strike = text.getAttribute("style:text-line-through-style");
      if (strike && strike !== "none") marks.push("s");
    }
    const firstLevel = childElements(style)[0];
    into.set(name, {
      parent: style.getAttribute("style:parent-style-name") || null,
      marks,
      center: paragraph?.getAttribute("fo:text-align") === "center",
      numbered: style.nodeName === "text:list-style" && firstLevel?.nodeName === "text:list-level-style-number",
    });
  }
}

const FIELDS = new Set([
  "text:date", "text:time", "text:page-number", "text:page-count", "text:sequence", "text:title", "text:subject",
  "text:author-name", "text:author-initials", "text:chapter", "text:file-name", "text:user-defined",
  "text:variable-get", "text:variable-set", "text:bookmark-ref", "text:reference-ref", "text:sequence-ref",
  "text:note-ref", "text:word-count", "text:character-count", "text:paragraph-count", "text:creator", "text:initial-creator",
  "text:creation-date", "text:modification-date", "text:description", "text:keywords", "text:sender-name",
]);
const SKIPPED = new Set([
  "office:annotation", "office:annotation-end", "text:tracked-changes", "text:change-start", "text:change-end", "text:change",
  "text:bookmark", "text:bookmark-start", "text:bookmark-end", "text:reference-mark", "text:reference-mark-start",
  "text:reference-mark-end", "text:soft-page-break", "text:sequence-decls", "text:variable-decls", "text:user-field-decls",
  "office:forms", "text:table-of-content", "text:alphabetical-index", "text:illustration-index", "text:bibliography",
  "text:alphabetical-index-mark", "text:toc-mark", "text:toc-mark-start", "text:toc-mark-end",
]);

class OdtWriter {
  readonly counts: Simplified = { ...NOTHING_SIMPLIFIED };
  private readonly notes: string[] = [];

  constructor(private readonly styles: Map<string, StyleInfo>) {}

  private style(name: string | null): StyleInfo | undefined {
    return name ? this.styles.get(name) : undefined;
  }

  /** A paragraph style's own marks and centring, and whether it is (or derives from) "Title". */
  private paragraphLook(name: string | null): { marks: string[]; center: boolean; title: boolean } {
    const own = this.style(name);
    let title = name === "Title";
    let center = own?.center ?? false;
    for (let at = own, depth = 0; at !== undefined && depth < 8; at = this.style(at.parent), depth += 1) {
      if (at.parent === "Title") title = true;
      if (!center && at.center) center = true;
    }
    return { marks: own?.marks ?? [], center, title };
  }

  body(text: XmlElement): string {
    const html = childElements(text).map((child) => this.block(child)).join("");
    return html + this.notes.join("");
  }

  private block(element: XmlElement): string {
    const name = element.nodeName;
    if (SKIPPED.has(name)) {
      if (name === "text:tracked-changes") this.counts.changes += elementsNamed(element, "text:changed-region").length;
      if (name === "office:annotation") this.counts.comments += 1;
      return "";
    }
    if (name === "text:p" || name === "text:h") {
      const look = this.paragraphLook(element.getAttribute("text:style-name"));
      const level = Math.min(6, Math.max(1, Number(element.getAttribute("text:outline-level")) || 1));
      const tag = name === "text:h" ? `h${level}` : "p";
      const style = look.title && tag === "p" ? ' class="ink-title"' : look.center ? ' style="text-align: center"' : "";
      return `<${tag}${style}>${wrap(this.inline(element), look.marks)}</${tag}>`;
    }
    if (name === "text:list") {
      const numbered = this.style(element.getAttribute("text:style-name"))?.numbered ?? false;
      const tag = numbered ? "ol" : "ul";
      const items = childElements(element)
        .filter((item) => item.nodeName === "text:list-item" || item.nodeName === "text:list-header")
        .map((item) => `<li>${childElements(item).map((child) => this.block(child)).join("")}</li>`);
      return `<${tag}>${items.join("")}</${tag}>`;
    }
    if (name === "table:table") {
      const rows = elementsNamed(element, "table:table-row").map(
        (row) => `<tr>${childElements(row).filter((cell) => cell.nodeName === "table:table-cell").map((cell) => `<td>${escapeText(textContent(cell))}</td>`).join("")}</tr>`,
      );
      return `<table>${rows.join("")}</table>`;
    }
    if (name === "draw:frame" || name === "draw:a") return this.frame(element);
    // Sections, index bodies and other containers: their blocks in order.
    return childElements(element).map((child) => this.block(child)).join("");
  }

  private frame(element: XmlElement): string {
    if (elementsNamed(element, "draw:image").length > 0 || elementsNamed(element, "draw:object").length > 0) {
      this.counts.pictures += 1;
      return "";
    }
    const box = firstNamed(element, "draw:text-box");
    if (box === null) return "";
    this.counts.other += 1;
    return childElements(box).map((child) => this.block(child)).join("");
  }

  private inline(element: XmlElement): string {
    let html = "";
    for (let node = element.firstChild; node !== null; node = node.nextSibling) {
      if (node.nodeType === 3 || node.nodeType === 4) {
        html += escapeText(node.nodeValue ?? "");
        continue;
      }
      if (node.nodeType !== 1) continue;
      const child = node as XmlElement;
      const name = child.nodeName;
      if (SKIPPED.has(name)) {
        if (name === "office:annotation") this.counts.comments += 1;
        continue;
      }
      if (name === "text:s") html += " ".repeat(Math.min(1000, Math.max(1, Number(child.getAttribute("text:c")) || 1)));
      else if (name === "text:tab") html += "\t";
      else if (name === "text:line-break") html += "<br>";
      else if (name === "text:span") html += wrap(this.inline(child), this.style(child.getAttribute("text:style-name"))?.marks ?? []);
      else if (name === "text:a") {
        const href = child.getAttribute("xlink:href") ?? "";
        const inner = this.inline(child);
        html += /^(https?:|mailto:)/i.test(href) ? `<a href="${escapeText(href).replace(/"/g, "&quot;")}">${inner}</a>` : inner;
      } else if (name === "text:note") html += this.note(child);
      else if (name === "draw:frame" || name === "draw:a") html += this.frame(child).replace(/<\/?(?:p|h\d)[^>]*>/g, " ");
      else {
        if (FIELDS.has(name)) this.counts.fields += 1;
        html += this.inline(child);
      }
    }
    return html;
  }

  private note(element: XmlElement): string {
    const id = `footnote-odt-${this.notes.length + 1}`;
    const body = firstNamed(element, "text:note-body");
    this.notes.push(`<div id="${id}">${escapeText(textContent(body))}</div>`);
    return `<a href="#${id}">${this.notes.length}</a>`;
  }
}

function wrap(html: string, marks: readonly string[]): string {
  return marks.reduceRight((inner, mark) => `<${mark}>${inner}</${mark}>`, html);
}

export function readOdt(bytes: Uint8Array): SourceDocument {
  const zip = openZip(bytes, "odt");
  if (!zip.names.includes("content.xml")) throw new ImportRefusal("malformed", "odt", "no content.xml");
  const entries = zip.read((name) => name === "content.xml" || name === "styles.xml" || name === "meta.xml" || name === "META-INF/manifest.xml");
  if (/encryption-data/.test(textOfEntry(entries.get("META-INF/manifest.xml")))) throw new ImportRefusal("encrypted", "odt");
  const content = parseXml(textOfEntry(entries.get("content.xml")), "odt", "content.xml");
  const styles = new Map<string, StyleInfo>();
  const stylesXml = entries.get("styles.xml");
  if (stylesXml !== undefined) readStyles(parseXml(textOfEntry(stylesXml), "odt", "styles.xml"), styles);
  readStyles(firstNamed(content, "office:automatic-styles"), styles);
  const text = firstNamed(content, "office:text");
  if (text === null) throw new ImportRefusal("malformed", "odt", "no office:text");

  const writer = new OdtWriter(styles);
  const { blocks, counts, title: titleParagraph } = simplifyHtml(writer.body(text));
  let title: string | null = null;
  const meta = entries.get("meta.xml");
  if (meta !== undefined) {
    try {
      title = textContent(firstNamed(parseXml(textOfEntry(meta), "odt", "meta.xml"), "dc:title")) || null;
    } catch {
      title = null;
    }
  }
  return { format: "odt", title: title ?? titleParagraph, description: null, sections: [{ title: null, blocks }], simplified: addCounts(counts, writer.counts) };
}
