// Small manuscripts made in memory, in each format, from one description: the case tables run the same
// text through every reader. The ZIP formats are the least each reader needs, as their writers lay them out.
import { strToU8, zipSync } from "fflate";
import type { ImportFormat } from "../model";

export type Para = { text: string; heading?: number; italic?: string; center?: boolean } | { list: number };

const esc = (text: string) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

/** The paragraph's text with the `italic` words in italics, in HTML. */
function htmlInline(p: { text: string; italic?: string }): string {
  if (!p.italic) return esc(p.text);
  const [before, after] = p.text.split(p.italic);
  return `${esc(before ?? "")}<em>${esc(p.italic)}</em>${esc(after ?? "")}`;
}

function nestedListHtml(depth: number): string {
  let html = "";
  for (let i = 1; i <= depth; i += 1) html += `<ul><li><p>nivel ${i}</p>`;
  for (let i = 1; i <= depth; i += 1) html += "</li></ul>";
  return html;
}

export function asHtml(paras: readonly Para[]): string {
  return paras
    .map((p) => {
      if ("list" in p) return nestedListHtml(p.list);
      const style = p.center ? ' style="text-align: center"' : "";
      return p.heading ? `<h${p.heading}>${htmlInline(p)}</h${p.heading}>` : `<p${style}>${htmlInline(p)}</p>`;
    })
    .join("\n");
}

export function asMarkdown(paras: readonly Para[]): string {
  return paras
    .map((p) => {
      if ("list" in p) return Array.from({ length: p.list }, (_, i) => `${"  ".repeat(i)}- nivel ${i + 1}`).join("\n");
      const text = p.italic ? p.text.replace(p.italic, `*${p.italic}*`) : p.text;
      return p.heading ? `${"#".repeat(p.heading)} ${text}` : text;
    })
    .join("\n\n");
}

export function asText(paras: readonly Para[]): string {
  return paras.map((p) => ("list" in p ? "" : p.text)).filter((t) => t !== "").join("\n\n");
}

function docxRun(text: string, italic: boolean): string {
  return `<w:r>${italic ? "<w:rPr><w:i/></w:rPr>" : ""}<w:t xml:space="preserve">${esc(text)}</w:t></w:r>`;
}

export function asDocx(paras: readonly Para[]): Uint8Array {
  const body = paras
    .map((p) => {
      if ("list" in p) return "";
      const props = [p.heading ? `<w:pStyle w:val="Heading${p.heading}"/>` : "", p.center ? '<w:jc w:val="center"/>' : ""].join("");
      const [before, after] = p.italic ? p.text.split(p.italic) : [p.text, ""];
      const runs = p.italic ? docxRun(before ?? "", false) + docxRun(p.italic, true) + docxRun(after ?? "", false) : docxRun(p.text, false);
      return `<w:p>${props ? `<w:pPr>${props}</w:pPr>` : ""}${runs}</w:p>`;
    })
    .join("");
  const styles = [1, 2, 3]
    .map((n) => `<w:style w:type="paragraph" w:styleId="Heading${n}"><w:name w:val="heading ${n}"/></w:style>`)
    .join("");
  const W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"';
  return zipSync({
    "[Content_Types].xml": strToU8(
      '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>',
    ),
    "_rels/.rels": strToU8(
      '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>',
    ),
    "word/_rels/document.xml.rels": strToU8(
      '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>',
    ),
    "word/styles.xml": strToU8(`<?xml version="1.0"?><w:styles ${W}>${styles}</w:styles>`),
    "word/document.xml": strToU8(`<?xml version="1.0"?><w:document ${W}><w:body>${body}</w:body></w:document>`),
  });
}

export function asOdt(paras: readonly Para[]): Uint8Array {
  const NS =
    'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"';
  const body = paras
    .map((p) => {
      if ("list" in p) {
        let xml = "";
        for (let i = 1; i <= p.list; i += 1) xml += `<text:list><text:list-item><text:p>nivel ${i}</text:p>`;
        for (let i = 1; i <= p.list; i += 1) xml += "</text:list-item></text:list>";
        return xml;
      }
      const inline = p.italic ? esc(p.text).replace(esc(p.italic), `<text:span text:style-name="T1">${esc(p.italic)}</text:span>`) : esc(p.text);
      if (p.heading) return `<text:h text:outline-level="${p.heading}">${inline}</text:h>`;
      return `<text:p${p.center ? ' text:style-name="P1"' : ""}>${inline}</text:p>`;
    })
    .join("");
  const styles =
    '<office:automatic-styles><style:style style:name="T1" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>' +
    '<style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style></office:automatic-styles>';
  return zipSync({
    mimetype: strToU8("application/vnd.oasis.opendocument.text"),
    "content.xml": strToU8(`<?xml version="1.0"?><office:document-content ${NS}>${styles}<office:body><office:text>${body}</office:text></office:body></office:document-content>`),
  });
}

/** An EPUB with one document per chapter: `chapters` are [title, paragraphs]. */
export function asEpub(title: string, chapters: ReadonlyArray<readonly [string, readonly Para[]]>): Uint8Array {
  const files: Record<string, Uint8Array> = {
    mimetype: strToU8("application/epub+zip"),
    "META-INF/container.xml": strToU8(
      '<?xml version="1.0"?><container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container"><rootfiles><rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/></rootfiles></container>',
    ),
  };
  const items = chapters.map((_, i) => `<item id="c${i + 1}" href="Text/c${i + 1}.xhtml" media-type="application/xhtml+xml"/>`).join("");
  const refs = chapters.map((_, i) => `<itemref idref="c${i + 1}"/>`).join("");
  const points = chapters
    .map(([name], i) => `<navPoint id="n${i + 1}" playOrder="${i + 1}"><navLabel><text>${esc(name)}</text></navLabel><content src="Text/c${i + 1}.xhtml"/></navPoint>`)
    .join("");
  chapters.forEach(([name, paras], i) => {
    files[`OEBPS/Text/c${i + 1}.xhtml`] = strToU8(
      `<?xml version="1.0" encoding="utf-8"?><html xmlns="http://www.w3.org/1999/xhtml"><head><title>${esc(name)}</title></head><body><h2>${esc(name)}</h2>${asHtml(paras)}</body></html>`,
    );
  });
  files["OEBPS/content.opf"] = strToU8(
    `<?xml version="1.0"?><package xmlns="http://www.idpf.org/2007/opf" version="2.0" unique-identifier="id"><metadata xmlns:dc="http://purl.org/dc/elements/1.1/"><dc:title>${esc(title)}</dc:title></metadata><manifest><item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>${items}</manifest><spine toc="ncx">${refs}</spine></package>`,
  );
  files["OEBPS/toc.ncx"] = strToU8(`<?xml version="1.0"?><ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1"><navMap>${points}</navMap></ncx>`);
  return zipSync(files);
}

/** The same manuscript in a format, as a file's bytes and name. */
export function manuscriptFile(format: Exclude<ImportFormat, "epub">, paras: readonly Para[]): { bytes: Uint8Array; name: string } {
  switch (format) {
    case "md":
      return { bytes: strToU8(asMarkdown(paras)), name: "novela.md" };
    case "html":
      return { bytes: strToU8(`<!doctype html><html><head><meta charset="utf-8"><title>Novela</title></head><body>${asHtml(paras)}</body></html>`), name: "novela.html" };
    case "txt":
      return { bytes: strToU8(asText(paras)), name: "novela.txt" };
    case "docx":
      return { bytes: asDocx(paras), name: "novela.docx" };
    case "odt":
      return { bytes: asOdt(paras), name: "novela.odt" };
  }
}
