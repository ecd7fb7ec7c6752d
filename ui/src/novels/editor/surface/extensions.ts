// The content format of a chapter: paragraphs, headings, quotes, lists, code blocks, rules, line
// breaks, the five inline marks and links, and alignment on paragraphs and headings as an inline style.
import type { Extensions } from "@tiptap/core";
import Blockquote from "@tiptap/extension-blockquote";
import TextAlign from "@tiptap/extension-text-align";
import StarterKit from "@tiptap/starter-kit";

export const ALIGNMENTS = ["left", "center", "right", "justify"] as const;
export type Alignment = (typeof ALIGNMENTS)[number];

/**
 * Quotes nest at most this deep when a text is read. Stored HTML that leaves quotes open (an older copy, a
 * restore, an import) would otherwise nest every later paragraph one level deeper, and laying out a
 * hundred nested levels of a long chapter kept the page busy for minutes. The deeper levels are dropped,
 * their text kept in the quote above them.
 */
export const MAX_QUOTE_DEPTH = 4;

/** How many quotes hold this element, itself included. */
export function quoteDepth(element: Element): number {
  let depth = 0;
  for (let at: Element | null = element; at !== null; at = at.parentElement) if (at.localName === "blockquote") depth += 1;
  return depth;
}

const ShallowBlockquote = Blockquote.extend({
  parseHTML() {
    // A rule that does not match leaves the element out and reads its content in its place.
    return [{ tag: "blockquote", getAttrs: (element) => (quoteDepth(element) <= MAX_QUOTE_DEPTH ? null : false) }];
  },
});

/** The extensions that define the document; the editor adds its own behaviour on top. */
export function contentExtensions(): Extensions {
  return [
    ShallowBlockquote,
    StarterKit.configure({
      blockquote: false,
      heading: { levels: [1, 2, 3, 4, 5, 6] },
      link: { openOnClick: false, autolink: true },
      // The writer's document is saved as it is: nothing is added to it behind their back.
      trailingNode: false,
    }),
    TextAlign.configure({ types: ["heading", "paragraph"], alignments: [...ALIGNMENTS] }),
  ];
}
