// XML text escaping and the chapter HTML → XHTML 1.1 conversion the EPUB chapters need.
import { isElement, isText, parseHtmlFragment, type HtmlElement, type HtmlNode } from "./html";

// Characters XML 1.0 cannot hold at all: they are dropped rather than making the document unreadable.
const NOT_XML = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]|[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;

export function escapeXml(text: string): string {
  return text
    .replace(NOT_XML, "")
    .replace(/&/g, "&amp;")
    .replace(/</g, "&lt;")
    .replace(/>/g, "&gt;")
    .replace(/"/g, "&quot;")
    .replace(/'/g, "&apos;");
}

const VOID = new Set(["br", "hr"]);

/** Elements of XHTML 1.1 kept as they are. */
const KEPT = new Set([
  "p", "div", "span", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "code", "em", "strong", "b", "i",
  "sub", "sup", "small", "big", "cite", "q", "abbr", "dfn", "kbd", "samp", "var", "del", "ins", "ul", "ol", "li",
  "dl", "dt", "dd", "table", "thead", "tbody", "tfoot", "tr", "td", "th", "caption", "a", "br", "hr",
]);

/** HTML elements XHTML 1.1 lacks, written as their nearest equivalent. */
const RENAMED: Record<string, { tag: string; style?: string }> = {
  u: { tag: "span", style: "text-decoration: underline" },
  s: { tag: "del" },
  strike: { tag: "del" },
  mark: { tag: "span", style: "background-color: #ff0" },
  section: { tag: "div" },
  article: { tag: "div" },
  aside: { tag: "div" },
  header: { tag: "div" },
  footer: { tag: "div" },
  figure: { tag: "div" },
  figcaption: { tag: "div" },
  main: { tag: "div" },
  nav: { tag: "div" },
};

/** Elements whose content is not text of the chapter. */
const DROPPED = new Set(["script", "style", "template", "iframe", "object", "embed", "video", "audio", "svg", "math", "head", "title", "meta", "link"]);

const KEPT_ATTRIBUTES = new Set(["class", "style", "title", "lang", "dir", "colspan", "rowspan"]);

function attributes(element: HtmlElement, extraStyle?: string): string {
  let out = "";
  let style = extraStyle;
  for (const { name, value } of element.attrs) {
    if (name === "style") {
      style = style === undefined ? value : `${style}; ${value}`;
    } else if (name === "href" && element.tagName === "a") {
      // Links into the writer's machine cannot resolve inside a book; web and mail links can.
      if (/^(https?:|mailto:)/i.test(value.trim())) out += ` href="${escapeXml(value.trim())}"`;
    } else if (KEPT_ATTRIBUTES.has(name)) {
      out += ` ${name}="${escapeXml(value)}"`;
    }
  }
  if (style !== undefined && style.trim() !== "") out += ` style="${escapeXml(style)}"`;
  return out;
}

function serialize(nodes: readonly HtmlNode[]): string {
  let out = "";
  for (const node of nodes) {
    if (isText(node)) {
      out += escapeXml(node.value);
    } else if (isElement(node)) {
      const tag = node.tagName;
      if (DROPPED.has(tag)) continue;
      if (tag === "img") {
        // Pictures inside chapters point at the writer's files, which the book does not carry: keep their text.
        const alt = node.attrs.find((a) => a.name === "alt")?.value ?? "";
        out += escapeXml(alt);
        continue;
      }
      const renamed = RENAMED[tag];
      const name = renamed?.tag ?? (KEPT.has(tag) ? tag : null);
      if (name === null) {
        // Unknown elements give their content, not their markup.
        out += serialize(node.childNodes);
      } else if (VOID.has(name)) {
        out += `<${name}${attributes(node)}/>`;
      } else {
        out += `<${name}${attributes(node, renamed?.style)}>${serialize(node.childNodes)}</${name}>`;
      }
    }
  }
  return out;
}

/**
 * A chapter's stored HTML as well-formed XHTML: every element closed, empty ones self-closed,
 * named entities written as their characters (the parser has already read them as characters).
 */
export function htmlToXhtml(html: string | null | undefined): string {
  if (html === null || html === undefined || html === "") return "";
  return serialize(parseHtmlFragment(html));
}
