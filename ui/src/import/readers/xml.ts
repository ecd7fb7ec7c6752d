// XML for the readers (ODT, EPUB, Manuskript) through xmldom, which also runs in a worker. Parse errors
// are collected rather than printed, and any of them makes the document malformed.
import { DOMParser as XmlParser } from "@xmldom/xmldom";
import type { ImportFormat } from "../model";
import { ImportRefusal } from "../refusals";

// xmldom follows the DOM's own interfaces.
export type XmlElement = Element;
export type XmlNode = Node;

export function parseXml(text: string, format: ImportFormat | null, what: string): XmlElement {
  const problems: string[] = [];
  const report = (message: string) => problems.push(message);
  const parser = new XmlParser({ errorHandler: { warning: () => undefined, error: report, fatalError: report } });
  let root: XmlElement | null = null;
  try {
    root = (parser.parseFromString(text, "text/xml") as unknown as Document).documentElement;
  } catch (error) {
    problems.push(String(error));
  }
  if (root === null || problems.length > 0) throw new ImportRefusal("malformed", format, `${what}: ${problems[0] ?? "no root element"}`);
  return root;
}

/** The element's children that are elements. */
export function childElements(node: XmlNode): XmlElement[] {
  const found: XmlElement[] = [];
  for (let child = node.firstChild; child !== null; child = child.nextSibling) if (child.nodeType === 1) found.push(child as XmlElement);
  return found;
}

/** Descendant elements with this qualified name ("dc:title") or local name, in document order. */
export function elementsNamed(node: XmlElement, name: string): XmlElement[] {
  const found: XmlElement[] = [];
  const walk = (at: XmlNode) => {
    for (const child of childElements(at)) {
      if (child.nodeName === name || child.localName === name) found.push(child);
      walk(child);
    }
  };
  walk(node);
  return found;
}

export const firstNamed = (node: XmlElement, name: string): XmlElement | null => elementsNamed(node, name)[0] ?? null;

export function textContent(node: XmlNode | null): string {
  return node?.textContent?.replace(/\s+/g, " ").trim() ?? "";
}
