// EPUB 2 and 3: the package's title and description, one section per document of the reading order
// (spine), each named by the table of contents (NCX or the EPUB 3 navigation document).
import { NOTHING_SIMPLIFIED, type SourceDocument, type SourceSection } from "../model";
import { ImportRefusal } from "../refusals";
import { addCounts, simplifyHtml } from "./simplify";
import { childElements, elementsNamed, firstNamed, parseXml, textContent, type XmlElement } from "./xml";
import { openZip, textOfEntry } from "./zip";

/** Font obfuscation is allowed; any other encryption is copy protection. */
const FONT_OBFUSCATION = new Set(["http://www.idpf.org/2008/embedding", "http://ns.adobe.com/pdf/enc#RC"]);

function dirOf(path: string): string {
  const slash = path.lastIndexOf("/");
  return slash < 0 ? "" : path.slice(0, slash + 1);
}

/** A reference inside the book resolved against the file it appears in; the fragment dropped. */
export function resolveHref(base: string, href: string): string {
  const withoutFragment = href.split("#")[0] ?? "";
  let decoded = withoutFragment;
  try {
    decoded = decodeURIComponent(withoutFragment);
  } catch {
    decoded = withoutFragment;
  }
  const parts = (dirOf(base) + decoded).split("/");
  const resolved: string[] = [];
  for (const part of parts) {
    if (part === "..") resolved.pop();
    else if (part !== "." && part !== "") resolved.push(part);
  }
  return resolved.join("/");
}

const stripTags = (text: string) => text.replace(/<[^>]*>/g, " ").replace(/&nbsp;/g, " ").replace(/\s+/g, " ").trim();

export function readEpub(bytes: Uint8Array): SourceDocument {
  const zip = openZip(bytes, "epub");
  if (zip.names.includes("META-INF/rights.xml")) throw new ImportRefusal("protectedBook", "epub");
  const meta = zip.read((name) => name === "META-INF/container.xml" || name === "META-INF/encryption.xml");
  const encryption = meta.get("META-INF/encryption.xml");
  if (encryption !== undefined) {
    const methods = elementsNamed(parseXml(textOfEntry(encryption), "epub", "encryption.xml"), "EncryptionMethod").map((m) => m.getAttribute("Algorithm") ?? "");
    if (methods.some((method) => !FONT_OBFUSCATION.has(method))) throw new ImportRefusal("protectedBook", "epub");
  }
  const container = meta.get("META-INF/container.xml");
  if (container === undefined) throw new ImportRefusal("malformed", "epub", "no META-INF/container.xml");
  const packagePath = firstNamed(parseXml(textOfEntry(container), "epub", "container.xml"), "rootfile")?.getAttribute("full-path") ?? "";
  if (packagePath === "" || !zip.names.includes(packagePath)) throw new ImportRefusal("malformed", "epub", "no package document");
  const opf = parseXml(textOfEntry(zip.read((name) => name === packagePath).get(packagePath)), "epub", packagePath);

  const manifest = new Map<string, { path: string; type: string; properties: string }>();
  for (const item of elementsNamed(opf, "item")) {
    const id = item.getAttribute("id");
    const href = item.getAttribute("href");
    if (id && href) manifest.set(id, { path: resolveHref(packagePath, href), type: item.getAttribute("media-type") ?? "", properties: item.getAttribute("properties") ?? "" });
  }
  const spineElement = firstNamed(opf, "spine");
  const spine = (spineElement === null ? [] : childElements(spineElement))
    .filter((ref) => ref.localName === "itemref" && ref.getAttribute("linear") !== "no")
    .map((ref) => manifest.get(ref.getAttribute("idref") ?? ""))
    .filter((item): item is { path: string; type: string; properties: string } => item !== undefined && /html/.test(item.type) && !/\bnav\b/.test(item.properties));
  if (spine.length === 0) throw new ImportRefusal("malformed", "epub", "empty spine");

  const navItem = [...manifest.values()].find((item) => /\bnav\b/.test(item.properties));
  const ncxItem = manifest.get(spineElement?.getAttribute("toc") ?? "") ?? [...manifest.values()].find((item) => item.type === "application/x-dtbncx+xml");
  const wanted = new Set([...spine.map((item) => item.path), navItem?.path, ncxItem?.path].filter((p): p is string => p !== undefined));
  const files = zip.read((name) => wanted.has(name));

  const labels = new Map<string, string>();
  const label = (path: string, text: string) => {
    if (text !== "" && !labels.has(path)) labels.set(path, text);
  };
  if (ncxItem !== undefined && files.has(ncxItem.path)) {
    try {
      for (const point of elementsNamed(parseXml(textOfEntry(files.get(ncxItem.path)), "epub", "toc.ncx"), "navPoint")) {
        const src = firstNamed(point, "content")?.getAttribute("src") ?? "";
        label(resolveHref(ncxItem.path, src), textContent(firstNamed(point, "text")));
      }
    } catch {
      // A damaged table of contents only costs the names; the documents' own headings still serve.
    }
  }
  if (navItem !== undefined && files.has(navItem.path)) {
    const navText = textOfEntry(files.get(navItem.path));
    const toc = /<nav[^>]*epub:type="toc"[^>]*>([\s\S]*?)<\/nav>/i.exec(navText)?.[1] ?? "";
    for (const link of toc.matchAll(/<a[^>]*href="([^"]*)"[^>]*>([\s\S]*?)<\/a>/gi)) label(resolveHref(navItem.path, link[1] ?? ""), stripTags(link[2] ?? ""));
  }

  let simplified = { ...NOTHING_SIMPLIFIED };
  const sections: SourceSection[] = spine.map((item) => {
    const { blocks, counts } = simplifyHtml(textOfEntry(files.get(item.path)));
    simplified = addCounts(simplified, counts);
    return { title: labels.get(item.path) ?? null, blocks };
  });
  const metadata = firstNamed(opf, "metadata") ?? opf;
  const title = textContent(firstNamed(metadata, "dc:title")) || null;
  const description = stripTags(textContent(firstNamed(metadata, "dc:description"))) || null;
  return { format: "epub", title, description, sections, simplified };
}
