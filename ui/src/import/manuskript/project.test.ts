// @vitest-environment jsdom
// Manuskript projects as that program writes them: its own sample project and the S novel of the
// benchmark library, both kept as single-file projects (see testing/files/README.md).
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, it } from "vitest";
import { chapterFormat } from "@/novels/shared/chapterFormat";
import { convertDocument } from "../convert";
import { chapterContent, chapterWords, splitDocument } from "../splitRules";
import { manuskriptSource, readHeaderFile, readManuskript, type FolderTitles } from "./project";
import { projectRecords } from "./records";

// Tests run from ui/ (jsdom gives no file address of the module).
const FILES = join(process.cwd(), "src/import/testing/files");
const file = (name: string) => new Uint8Array(readFileSync(join(FILES, name)));

async function chaptersOf(name: string, folders: FolderTitles = "inTitles") {
  const project = readManuskript([{ path: `${name}`, bytes: file(name) }]);
  const source = manuskriptSource(project, folders);
  const doc = await convertDocument(source, name, chapterFormat(), undefined, async () => undefined);
  const { chapters } = splitDocument(doc, { kind: "sections" }, { takeDescription: false });
  return { project, doc, chapters: chapters.map((c) => ({ title: c.title, html: chapterContent(doc.blocks, c), words: chapterWords(doc.blocks, c) })) };
}

describe("a Manuskript project becomes a novel", () => {
  it("the benchmark's novel: every chapter in order, the first and last exactly as the studio stored them, every character", async () => {
    const expected = JSON.parse(readFileSync(join(FILES, "novela-s.expected.json"), "utf8")) as {
      title: string;
      titles: string[];
      first: { content: string; word_count: number };
      last: { content: string; word_count: number };
      characters: string[];
    };
    const { project, chapters } = await chaptersOf("novela-s.msk");
    const format = chapterFormat();
    // The project's texts are Markdown, which carries no alignment (centred scene headings come in plain)
    // and reads two lists one after the other as one list.
    const asEditor = (html: string) => format.write(format.read(html)).replaceAll(' style="text-align: center;"', "").replaceAll("</ul><ul>", "");
    expect(project.title).toBe(expected.title);
    expect(chapters.map((c) => c.title)).toEqual(expected.titles);
    expect(chapters[0]?.html).toBe(asEditor(expected.first.content));
    expect(chapters[0]?.words).toBe(expected.first.word_count);
    expect(chapters.at(-1)?.html).toBe(asEditor(expected.last.content));
    expect(chapters.at(-1)?.words).toBe(expected.last.word_count);
    expect(project.characters.map((c) => c.name).sort()).toEqual([...expected.characters].sort());
  });

  it("Manuskript's sample: texts in outline order, folders in the titles or as headings", async () => {
    const inTitles = await chaptersOf("book-of-acts.msk", "inTitles");
    expect(inTitles.chapters[0]?.title).toBe("Jerusalem — Chapter 1 — Introduction");
    expect(inTitles.chapters[1]?.title).toBe("Jerusalem — Chapter 1 — Jesus taken up into heaven");
    expect(inTitles.chapters[0]?.html.startsWith("<p>1 The first book I wrote, Theophilus")).toBe(true);
    const asHeadings = await chaptersOf("book-of-acts.msk", "asHeadings");
    expect(asHeadings.chapters.map((c) => c.title).slice(0, 2)).toEqual(["Introduction", "Jesus taken up into heaven"]);
    expect(asHeadings.chapters[0]?.html.startsWith("<h2>Jerusalem</h2><h3>Chapter 1</h3><p>1 The first book")).toBe(true);
    expect(asHeadings.chapters[1]?.html.startsWith("<p>")).toBe(true);
    expect(asHeadings.chapters).toHaveLength(inTitles.chapters.length);
    expect(inTitles.project.characters.map((c) => c.name)).toEqual(["Peter", "Paul", "Philip", "Stephen", "Herod", "Barnabas"]);
  });

  it("characters, world and plot lines become records", () => {
    const project = readManuskript([{ path: "book-of-acts.msk", bytes: file("book-of-acts.msk") }]);
    const records = projectRecords(project, 1000);
    expect(records.locations.map((l) => l.name)).toEqual(["Jerusalem", "Judea", "Samaria", "Ephesus", "Rome"]);
    expect(records.notes.map((n) => n.title)).toEqual([
      "Cultures: Jews", "Cultures: Greeks", "Travel: Road", "Travel: Sea",
      "Trama: The good news spreads from Jerusalem to Rome", "Trama: Peter needs to broaden his understanding of the Gospel", "Trama: Paul and Barnabas fight",
    ]);
    expect(records.characters[0]).toMatchObject({ name: "Peter", role: "Protagonista" });
  });

  it("reads a character's fields, values going on over indented lines", () => {
    const { fields } = readHeaderFile("Name:    Ana\nImportance:   1\nMotivation:   Volver\n   a casa\nGoal:  Huir\n\n");
    expect(fields).toMatchObject({ Name: "Ana", Importance: "1", Motivation: "Volver\na casa", Goal: "Huir" });
    const row = projectRecords({ characters: [{ name: "Ana", importance: 1, fields }], world: [], plots: [] }, 5).characters[0];
    expect(row).toMatchObject({ role: "Secundario" });
    expect(JSON.parse(row?.metadata ?? "{}")).toMatchObject({ psychology: { motivation: "Volver\na casa", desires: "Huir" } });
  });

  it("a .msk that only holds a version number asks for its folder", () => {
    expect(() => readManuskript([{ path: "novela.msk", bytes: new TextEncoder().encode("1") }])).toThrow(/carpeta/);
  });
});
