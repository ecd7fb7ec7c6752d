// The content format of a chapter: paragraphs, headings, quotes, lists, code blocks, rules, line
// breaks, the five inline marks and links, and alignment on paragraphs and headings as an inline style.
import type { Extensions } from "@tiptap/core";
import TextAlign from "@tiptap/extension-text-align";
import StarterKit from "@tiptap/starter-kit";

export const ALIGNMENTS = ["left", "center", "right", "justify"] as const;
export type Alignment = (typeof ALIGNMENTS)[number];

/** The extensions that define the document; the editor adds its own behaviour on top. */
export function contentExtensions(): Extensions {
  return [
    StarterKit.configure({
      heading: { levels: [1, 2, 3, 4, 5, 6] },
      link: { openOnClick: false, autolink: true },
      // The writer's document is saved as it is: nothing is added to it behind their back.
      trailingNode: false,
    }),
    TextAlign.configure({ types: ["heading", "paragraph"], alignments: [...ALIGNMENTS] }),
  ];
}
