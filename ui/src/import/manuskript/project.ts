// A Manuskript project (the single-file .msk, a ZIP, or the folder it keeps beside a .msk that holds
// only a version number): its outline's texts in order, its characters, world and plot lines.
import { NOTHING_SIMPLIFIED, type SourceDocument } from "../model";
import { ImportRefusal } from "../refusals";
import { markdownToHtml } from "../readers/markdown";
import { addCounts, escapeText, simplifyHtml } from "../readers/simplify";
import { decodeText } from "../readers/text";
import { childElements, parseXml, type XmlElement } from "../readers/xml";
import { openZip } from "../readers/zip";

export interface ProjectFile {
  /** Path inside the project ("outline/0-Part/1-Scene.md"), "/" separators. */
  path: string;
  bytes: Uint8Array;
}

export interface OutlineText {
  title: string;
  /** Titles of the folders that hold it, outermost first. */
  folders: string[];
  /** How many of those folders open with this text (their titles become headings in that mode). */
  opensFolders: number;
  markdown: string;
}

export interface ManuskriptCharacter {
  name: string;
  importance: number;
  fields: Record<string, string>;
}

export interface WorldEntry {
  category: string;
  name: string;
  description: string;
}

export interface PlotLine {
  name: string;
  text: string;
}

export interface ManuskriptProject {
  title: string | null;
  description: string | null;
  texts: OutlineText[];
  characters: ManuskriptCharacter[];
  world: WorldEntry[];
  plots: PlotLine[];
  /** The texts as a document, folders' titles in the chapter titles; `folderHeadings` builds the other form. */
  source: SourceDocument;
}

/** How a folder's title is kept: in the titles of its chapters, or as a heading at the top of its first one. */
export type FolderTitles = "inTitles" | "asHeadings";

/** "Key:   value" lines, values going on over indented lines, up to the first blank line; then the text. */
export function readHeaderFile(text: string): { fields: Record<string, string>; body: string } {
  const lines = text.replace(/\r\n?/g, "\n").split("\n");
  const fields: Record<string, string> = {};
  let last: string | null = null;
  let i = 0;
  for (; i < lines.length; i += 1) {
    const line = lines[i] ?? "";
    if (line.trim() === "") break;
    const field = /^([^\s:][^:]*):\s*(.*)$/.exec(line);
    if (field !== null && !/^\s/.test(line)) {
      last = field[1]?.trim() ?? "";
      fields[last] = field[2] ?? "";
    } else if (last !== null) fields[last] = `${fields[last] ?? ""}\n${line.trim()}`;
  }
  return { fields, body: lines.slice(i).join("\n").replace(/^\n+/, "") };
}

const orderOf = (name: string) => Number(/^(\d+)-/.exec(name)?.[1] ?? Number.MAX_SAFE_INTEGER);
const byOrder = (a: string, b: string) => orderOf(a) - orderOf(b) || (a < b ? -1 : a > b ? 1 : 0);

function outlineTexts(files: Map<string, Uint8Array>): OutlineText[] {
  const texts: OutlineText[] = [];
  const walk = (dir: string, folders: string[]) => {
    const prefix = `${dir}/`;
    const children = new Set<string>();
    for (const path of files.keys()) if (path.startsWith(prefix)) children.add(path.slice(prefix.length).split("/")[0] ?? "");
    let opened = 0;
    for (const name of [...children].filter((n) => n !== "" && n !== "folder.txt").sort(byOrder)) {
      const path = prefix + name;
      if (files.has(`${path}/folder.txt`) || [...files.keys()].some((p) => p.startsWith(`${path}/`))) {
        const folder = readHeaderFile(decodeText(files.get(`${path}/folder.txt`) ?? new Uint8Array()));
        walk(path, [...folders, folder.fields.title?.trim() || name.replace(/^\d+-/, "")]);
        continue;
      }
      if (!/\.(md|txt)$/i.test(name)) continue;
      const { fields, body } = readHeaderFile(decodeText(files.get(path) ?? new Uint8Array()));
      if ((fields.type ?? "md") === "folder") continue;
      texts.push({ title: fields.title?.trim() || name.replace(/^\d+-/, "").replace(/\.\w+$/, ""), folders, opensFolders: opened === 0 ? folders.length : 0, markdown: body });
      opened += 1;
    }
  };
  walk("outline", []);
  // A folder opened by a text deeper inside keeps its heading with that text only once.
  let previous: string[] = [];
  for (const text of texts) {
    let shared = 0;
    while (shared < previous.length && shared < text.folders.length && previous[shared] === text.folders[shared]) shared += 1;
    text.opensFolders = text.folders.length - shared;
    previous = text.folders;
  }
  return texts;
}

function characters(files: Map<string, Uint8Array>): ManuskriptCharacter[] {
  return [...files.keys()]
    .filter((path) => /^characters\/[^/]+\.txt$/.test(path))
    .sort((a, b) => byOrder(a.slice(11), b.slice(11)))
    .map((path) => readHeaderFile(decodeText(files.get(path) ?? new Uint8Array())).fields)
    .filter((fields) => (fields.Name ?? "").trim() !== "")
    .map((fields) => ({ name: (fields.Name ?? "").trim(), importance: Number(fields.Importance) || 0, fields }));
}

function world(files: Map<string, Uint8Array>): WorldEntry[] {
  const opml = files.get("world.opml");
  if (opml === undefined) return [];
  const body = childElements(parseXml(decodeText(opml), null, "world.opml")).find((child) => child.nodeName === "body");
  if (body === undefined) return [];
  const entries: WorldEntry[] = [];
  const walk = (outline: XmlElement, category: string) => {
    for (const child of childElements(outline).filter((c) => c.nodeName === "outline")) {
      const name = (child.getAttribute("name") ?? "").trim();
      const details = ["description", "passion", "conflict"].map((key) => child.getAttribute(key) ?? "").filter((t) => t.trim() !== "");
      if (name !== "") entries.push({ category, name, description: details.join("\n\n") });
      walk(child, category);
    }
  };
  for (const category of childElements(body).filter((c) => c.nodeName === "outline")) walk(category, (category.getAttribute("name") ?? "").trim());
  return entries;
}

function plots(files: Map<string, Uint8Array>): PlotLine[] {
  const xml = files.get("plots.xml");
  if (xml === undefined) return [];
  return childElements(parseXml(decodeText(xml), null, "plots.xml"))
    .filter((plot) => plot.nodeName === "plot")
    .map((plot) => {
      const parts = [plot.getAttribute("description") ?? "", plot.getAttribute("result") ? `Resultado: ${plot.getAttribute("result")}` : ""];
      for (const step of childElements(plot).filter((s) => s.nodeName === "step")) {
        parts.push(`${step.getAttribute("name") ?? ""}${step.getAttribute("summary") ? `: ${step.getAttribute("summary")}` : ""}`);
      }
      return { name: (plot.getAttribute("name") ?? "").trim(), text: parts.filter((p) => p.trim() !== "").join("\n\n") };
    })
    .filter((plot) => plot.name !== "");
}

/** The texts as a document, one section per text, folders kept the chosen way. */
export function manuskriptSource(project: Pick<ManuskriptProject, "title" | "description" | "texts">, folderTitles: FolderTitles): SourceDocument {
  let simplified = { ...NOTHING_SIMPLIFIED };
  const sections = project.texts.map((text) => {
    const { blocks, counts } = simplifyHtml(markdownToHtml(text.markdown));
    simplified = addCounts(simplified, counts);
    if (folderTitles === "inTitles") return { title: [...text.folders, text.title].join(" — "), blocks };
    const opened = text.folders.slice(text.folders.length - text.opensFolders);
    const headings = opened.map((folder, i) => `<h${Math.min(6, 2 + text.folders.length - text.opensFolders + i)}>${escapeText(folder)}</h${Math.min(6, 2 + text.folders.length - text.opensFolders + i)}>`);
    return { title: text.title, blocks: [...headings, ...blocks] };
  });
  return { format: "md", title: project.title, description: project.description, sections, simplified };
}

function projectFiles(given: readonly ProjectFile[]): Map<string, Uint8Array> {
  // A single .msk file: the ZIP of the whole project.
  if (given.length === 1) {
    const only = given[0];
    if (only !== undefined && only.bytes.length < 16) throw new ImportRefusal("manuskriptFolder", null);
    if (only !== undefined) return openZip(only.bytes, null).read(() => true);
  }
  // A chosen folder: paths start with the folder's own name, which is dropped.
  const root = given.find((file) => /(^|\/)MANUSKRIPT$/.test(file.path))?.path.replace(/MANUSKRIPT$/, "") ?? "";
  return new Map(given.filter((file) => file.path.startsWith(root)).map((file) => [file.path.slice(root.length), file.bytes]));
}

export function readManuskript(given: readonly ProjectFile[]): ManuskriptProject {
  const files = projectFiles(given);
  if (![...files.keys()].some((path) => path.startsWith("outline/")) && !files.has("MANUSKRIPT")) throw new ImportRefusal("notManuskript", null);
  const infos = readHeaderFile(decodeText(files.get("infos.txt") ?? new Uint8Array())).fields;
  const summary = readHeaderFile(decodeText(files.get("summary.txt") ?? new Uint8Array())).fields;
  const texts = outlineTexts(files);
  if (texts.every((text) => text.markdown.trim() === "")) throw new ImportRefusal("empty", null);
  const project = {
    title: infos.Title?.trim() || null,
    description: (summary.Sentence ?? summary.Paragraph ?? "").replace(/\s+/g, " ").trim() || null,
    texts,
    characters: characters(files),
    world: world(files),
    plots: plots(files),
  };
  return { ...project, source: manuskriptSource(project, "inTitles") };
}
