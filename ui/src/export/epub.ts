// EPUB 2 books: OPF 2.0 package, NCX table of contents, a title page and one XHTML document per chapter.
import { zipSync, type Zippable } from "fflate";
import { bookIdentifier } from "./bookId";
import { loadCoverPicture, portableCover, type CoverPicture, type ReadBytes } from "./cover";
import { deliverFile } from "./deliver";
import { fileNameFromTitle } from "./fileName";
import { chaptersInOrder, createPacer, hasCover, type ExportProgress, type ExportRequest } from "./request";
import { escapeXml, htmlToXhtml } from "./xhtml";

export const EPUB_MEDIA_TYPE = "application/epub+zip";
export const CREATOR = "Escritor Anónimo";
export const TITLE_PAGE_LABEL = "Cubierta";

const XHTML_DOCTYPE =
  '<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN" "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">';
const NCX_DOCTYPE =
  '<!DOCTYPE ncx PUBLIC "-//NISO//DTD ncx 2005-1//EN" "http://www.daisy.org/z3986/2005/ncx-2005-1.dtd">';

export const CONTAINER_XML = `<?xml version="1.0" encoding="UTF-8"?>
<container version="1.0" xmlns="urn:oasis:names:tc:opendocument:xmlns:container">
  <rootfiles>
    <rootfile full-path="OEBPS/content.opf" media-type="application/oebps-package+xml"/>
  </rootfiles>
</container>
`;

export const STYLE_CSS = `
body { font-family: 'Times New Roman', serif; margin: 1em; }
h1 { text-align: center; page-break-before: always; }
h2 { text-align: center; margin-top: 2em; }
p { text-indent: 1.5em; margin-bottom: 0.5em; line-height: 1.5; }
.center { text-align: center; }
`;

/** The cover as it goes into the book. */
export interface BookCover {
  bytes: Uint8Array;
  extension: string;
  mediaType: string;
}

const EXTENSIONS_OF: Record<"png" | "jpeg" | "gif", readonly string[]> = {
  png: ["png"],
  jpeg: ["jpg", "jpeg"],
  gif: ["gif"],
};

/** Keeps the stored file's extension when it names the picture's real format; else the format's own. */
export function bookCover(picture: CoverPicture): BookCover {
  const kind = picture.kind === "png" || picture.kind === "gif" ? picture.kind : "jpeg";
  const known = EXTENSIONS_OF[kind];
  const extension = known.includes(picture.extension) ? picture.extension : known[0]!;
  return { bytes: picture.bytes, extension, mediaType: `image/${kind}` };
}

function xhtmlDocument(title: string, body: string): string {
  return `<?xml version="1.0" encoding="utf-8"?>
${XHTML_DOCTYPE}
<html xmlns="http://www.w3.org/1999/xhtml">
<head>
  <title>${escapeXml(title)}</title>
  <link href="../Styles/style.css" rel="stylesheet" type="text/css"/>
</head>
<body>
${body}
</body>
</html>
`;
}

export function titlePageXhtml(title: string, cover: BookCover | null): string {
  const picture =
    cover === null
      ? ""
      : `  <div class="center"><img src="../Images/cover.${cover.extension}" alt="" style="max-width: 100%; height: auto;"/></div>\n`;
  return xhtmlDocument(title, `<div class="center">\n${picture}  <h1>${escapeXml(title)}</h1>\n</div>`);
}

export function chapterXhtml(title: string, html: string | null | undefined): string {
  // The content sits in a div: XHTML 1.1 allows no loose text or line breaks directly in body.
  return xhtmlDocument(title, `<h2>${escapeXml(title)}</h2>\n<div>${htmlToXhtml(html)}</div>`);
}

export interface PackageInput {
  title: string;
  description: string;
  identifier: string;
  date: string;
  cover: BookCover | null;
  chapterCount: number;
}

export function contentOpf({ title, description, identifier, date, cover, chapterCount }: PackageInput): string {
  const numbers = Array.from({ length: chapterCount }, (_, i) => i + 1);
  const items = [
    `    <item id="style" href="Styles/style.css" media-type="text/css"/>`,
    `    <item id="ncx" href="toc.ncx" media-type="application/x-dtbncx+xml"/>`,
    `    <item id="titlepage" href="Text/titlepage.xhtml" media-type="application/xhtml+xml"/>`,
    ...(cover === null ? [] : [`    <item id="cover-image" href="Images/cover.${cover.extension}" media-type="${cover.mediaType}"/>`]),
    ...numbers.map((i) => `    <item id="chapter${i}" href="Text/chapter${i}.xhtml" media-type="application/xhtml+xml"/>`),
  ];
  const spine = [`    <itemref idref="titlepage"/>`, ...numbers.map((i) => `    <itemref idref="chapter${i}"/>`)];
  return `<?xml version="1.0" encoding="utf-8"?>
<package xmlns="http://www.idpf.org/2007/opf" unique-identifier="BookId" version="2.0">
  <metadata xmlns:dc="http://purl.org/dc/elements/1.1/" xmlns:opf="http://www.idpf.org/2007/opf">
    <dc:title>${escapeXml(title)}</dc:title>
    <dc:description>${escapeXml(description)}</dc:description>
    <dc:language>es</dc:language>
    <dc:creator opf:role="aut">${CREATOR}</dc:creator>
    <dc:date>${date}</dc:date>
    <dc:identifier id="BookId">${identifier}</dc:identifier>
  </metadata>
  <manifest>
${items.join("\n")}
  </manifest>
  <spine toc="ncx">
${spine.join("\n")}
  </spine>
</package>
`;
}

export function tocNcx(title: string, identifier: string, chapterTitles: readonly string[]): string {
  const navPoint = (n: number, label: string, src: string): string => `    <navPoint id="navPoint-${n}" playOrder="${n}">
      <navLabel><text>${escapeXml(label)}</text></navLabel>
      <content src="${src}"/>
    </navPoint>`;
  const points = [
    navPoint(1, TITLE_PAGE_LABEL, "Text/titlepage.xhtml"),
    ...chapterTitles.map((label, index) => navPoint(index + 2, label, `Text/chapter${index + 1}.xhtml`)),
  ];
  return `<?xml version="1.0" encoding="UTF-8"?>
${NCX_DOCTYPE}
<ncx xmlns="http://www.daisy.org/z3986/2005/ncx/" version="2005-1">
  <head>
    <meta name="dtb:uid" content="${identifier}"/>
    <meta name="dtb:depth" content="1"/>
    <meta name="dtb:totalPageCount" content="0"/>
    <meta name="dtb:maxPageNumber" content="0"/>
  </head>
  <docTitle><text>${escapeXml(title)}</text></docTitle>
  <navMap>
${points.join("\n")}
  </navMap>
</ncx>
`;
}

export interface EpubInput {
  request: ExportRequest;
  cover: BookCover | null;
  /** The export time; the book's date. */
  now?: Date;
  onProgress?: ExportProgress;
}

/** The archive's entries, in the order they are written. */
export async function epubEntries({ request, cover, now = new Date(), onProgress }: EpubInput): Promise<[string, Uint8Array][]> {
  const { novel } = request;
  const utf8 = (text: string): Uint8Array => new TextEncoder().encode(text);
  const directory = new Uint8Array(0);
  const chapters = chaptersInOrder(request.chapters);
  const identifier = bookIdentifier(novel);
  const pace = createPacer(chapters.length, onProgress);

  const entries: [string, Uint8Array][] = [
    ["mimetype", utf8(EPUB_MEDIA_TYPE)],
    ["META-INF/", directory],
    ["META-INF/container.xml", utf8(CONTAINER_XML)],
    ["OEBPS/", directory],
    ["OEBPS/Styles/", directory],
    ["OEBPS/Styles/style.css", utf8(STYLE_CSS)],
  ];
  if (cover !== null) entries.push(["OEBPS/Images/", directory], [`OEBPS/Images/cover.${cover.extension}`, cover.bytes]);
  entries.push(["OEBPS/Text/", directory], ["OEBPS/Text/titlepage.xhtml", utf8(titlePageXhtml(novel.title, cover))]);
  for (const [index, chapter] of chapters.entries()) {
    entries.push([`OEBPS/Text/chapter${index + 1}.xhtml`, utf8(chapterXhtml(chapter.title, chapter.content))]);
    await pace(index + 1);
  }
  const opf = contentOpf({
    title: novel.title,
    description: novel.description ?? "",
    identifier,
    date: now.toISOString(),
    cover,
    chapterCount: chapters.length,
  });
  entries.push(["OEBPS/content.opf", utf8(opf)]);
  entries.push(["OEBPS/toc.ncx", utf8(tocNcx(novel.title, identifier, chapters.map((c) => c.title)))]);
  return entries;
}

/** Packs the entries in order, every one stored without compression. */
export function packEpub(entries: readonly [string, Uint8Array][], now = new Date()): Uint8Array {
  const files: Zippable = {};
  for (const [name, bytes] of entries) files[name] = [bytes, { level: 0, mtime: now }];
  return zipSync(files, { level: 0 });
}

export async function buildEpub(input: EpubInput): Promise<Uint8Array> {
  return packEpub(await epubEntries(input), input.now);
}

/** The cover for the book, or null (logged) when it cannot be read or carried. */
async function epubCover(value: string, read?: ReadBytes): Promise<BookCover | null> {
  try {
    return bookCover(await portableCover(await loadCoverPicture(value, read)));
  } catch (error) {
    console.error("EPUB Cover error", error);
    return null;
  }
}

/** The novel as an EPUB 2 book; a failure is logged and gives false. */
export async function exportNovelAsEpub(
  request: ExportRequest,
  includeCover: boolean,
  onProgress?: ExportProgress,
  read?: ReadBytes,
): Promise<boolean> {
  try {
    const { novel } = request;
    const cover = includeCover && hasCover(novel) ? await epubCover(novel.image ?? "", read) : null;
    const bytes = await buildEpub({ request, cover, onProgress });
    await deliverFile(`${fileNameFromTitle(novel.title)}.epub`, EPUB_MEDIA_TYPE, bytes);
    return true;
  } catch (error) {
    console.error("EPUB Export Error:", error);
    return false;
  }
}
