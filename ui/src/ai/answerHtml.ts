// An answer shown as formatted text: only the chapter's own kinds of markup survive, so nothing in it can
// run a script, handle an event, frame a page, restyle the window or fetch a picture.
import DOMPurify from "dompurify";

const ALLOWED_TAGS = [
  "p", "br", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "ul", "ol", "li", "pre", "code", "hr",
  "strong", "b", "em", "i", "u", "s", "a",
];

// The one style the chapter format stores: paragraph and heading alignment.
const ALIGNMENT = /^\s*text-align:\s*(left|center|right|justify)\s*;?\s*$/i;

let purifier: ReturnType<typeof DOMPurify> | null = null;

function sanitizer(): ReturnType<typeof DOMPurify> {
  if (purifier !== null) return purifier;
  purifier = DOMPurify(window);
  purifier.addHook("uponSanitizeAttribute", (_node, data) => {
    if (data.attrName === "style" && !ALIGNMENT.test(data.attrValue)) data.keepAttr = false;
  });
  return purifier;
}

/** The answer's HTML with only paragraphs, headings, lists, quotes, code, rules, breaks, marks and links. */
export function sanitizeAnswerHtml(html: string): string {
  return sanitizer().sanitize(html, {
    ALLOWED_TAGS,
    ALLOWED_ATTR: ["href", "style"],
    ALLOWED_URI_REGEXP: /^(?:https?:|mailto:|#)/i,
    RETURN_TRUSTED_TYPE: false,
  });
}
