// Word documents through mammoth: heading styles become headings, Title the book's title; underline,
// strike-through and centred paragraphs are kept. Tracked changes come in accepted, comments are left
// out, fields keep the text they show, notes become text after their paragraph.
import mammoth from "mammoth";
import type { SourceDocument } from "../model";
import { ImportRefusal } from "../refusals";
import { simplifyHtml } from "./simplify";
import { firstNamed, parseXml, textContent } from "./xml";
import { openZip, textOfEntry } from "./zip";

const STYLE_MAP = [
  "p[style-name='Title'] => p.ink-title:fresh",
  "p[style-name='Subtitle'] => p:fresh",
  "p[style-name='ink-center'] => p.ink-center:fresh",
  "u => u",
];

type MammothParagraph = { type: "paragraph"; alignment?: string; styleName?: string | null; styleId?: string | null; numbering?: unknown };

/** Centred plain paragraphs get a style the map turns into a centred paragraph (mammoth drops alignment). */
function markCentred(paragraph: MammothParagraph): MammothParagraph {
  const plain = paragraph.styleName === null || paragraph.styleName === undefined || /^(normal|body text|text body|standard|default)/i.test(paragraph.styleName);
  if (paragraph.alignment === "center" && plain && !paragraph.numbering) return { ...paragraph, styleName: "ink-center", styleId: "ink-center" };
  return paragraph;
}

// mammoth's type declarations leave its document transforms out.
const { transforms } = mammoth as unknown as { transforms: { paragraph(change: (paragraph: MammothParagraph) => MammothParagraph): (document: unknown) => unknown } };

const count = (text: string, pattern: RegExp) => text.match(pattern)?.length ?? 0;

export async function readDocx(bytes: Uint8Array): Promise<SourceDocument> {
  const zip = openZip(bytes, "docx");
  if (!zip.names.includes("word/document.xml")) throw new ImportRefusal("malformed", "docx", "no word/document.xml");
  const entries = zip.read((name) => name === "word/document.xml" || name === "word/comments.xml" || name === "docProps/core.xml");
  const body = textOfEntry(entries.get("word/document.xml"));
  const core = entries.get("docProps/core.xml");
  let title: string | null = null;
  if (core !== undefined) {
    try {
      title = textContent(firstNamed(parseXml(textOfEntry(core), "docx", "core.xml"), "dc:title")) || null;
    } catch {
      title = null; // a damaged property sheet does not spoil the text
    }
  }

  const buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength) as ArrayBuffer;
  let html: string;
  try {
    const result = await mammoth.convertToHtml(
      // `arrayBuffer` in the page, `buffer` where mammoth runs on Node (tests, benches).
      { arrayBuffer: buffer, buffer } as unknown as { arrayBuffer: ArrayBuffer },
      {
        styleMap: STYLE_MAP,
        transformDocument: transforms.paragraph(markCentred),
        convertImage: mammoth.images.imgElement(() => Promise.resolve({ src: "" })),
      },
    );
    html = result.value;
  } catch (error) {
    throw new ImportRefusal("malformed", "docx", String(error));
  }
  const { blocks, counts, title: titleParagraph } = simplifyHtml(html);
  counts.comments += count(textOfEntry(entries.get("word/comments.xml")), /<w:comment\b/g);
  counts.changes += count(body, /<w:(?:ins|del|moveFrom|moveTo)\b/g);
  counts.fields += count(body, /<w:fldSimple\b|w:fldCharType="begin"/g);
  return { format: "docx", title: title ?? titleParagraph, description: null, sections: [{ title: null, blocks }], simplified: counts };
}
