import { unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { loadCoverPicture } from "./cover";
import type { PageLayoutOptions } from "./request";
import { COVER_PATH, fakeFiles, fixtureRequest, makePng } from "./testing/fixtures";
import { run, writeTemp } from "./testing/tools";
import { buildChapterWord, buildNovelWord, type NovelWordInput } from "./word";

type Entries = Record<string, string>;

/** Unzips a DOCX, checks every XML part with xmllint and gives the parts as text. */
function openDocx(bytes: Uint8Array): Entries {
  const entries: Entries = {};
  for (const [name, data] of Object.entries(unzipSync(bytes))) {
    if (/\.(xml|rels)$/.test(name)) {
      run("xmllint", ["--noout", writeTemp(name.replace(/\W/g, "_"), data)]);
      entries[name] = new TextDecoder().decode(data);
    } else {
      entries[name] = `<${data.length} bytes>`;
    }
  }
  return entries;
}

async function novelDocx(input: Partial<NovelWordInput> = {}): Promise<Entries> {
  const cover = await loadCoverPicture(COVER_PATH, fakeFiles({ [COVER_PATH]: makePng(30, 30) }));
  return openDocx(await buildNovelWord({ request: fixtureRequest(), pageFormat: "letter", cover, ...input }));
}

const paragraphTexts = (xml: string): string[] =>
  [...xml.matchAll(/<w:p>.*?<\/w:p>|<w:p [^>]*>.*?<\/w:p>/gs)].map((m) =>
    [...m[0].matchAll(/<w:t(?: [^>]*)?>([^<]*)<\/w:t>/g)].map((t) => t[1]).join(""),
  );

const styleXml = (styles: string, id: string): string => new RegExp(`<w:style [^>]*w:styleId="${id}".*?</w:style>`, "s").exec(styles)?.[0] ?? "";

describe("novel DOCX", () => {
  it("is well-formed with the heading styles of the document", async () => {
    const styles = (await novelDocx())["word/styles.xml"]!;
    for (const [id, size] of [["Heading1", 32], ["Heading2", 26]] as const) {
      const style = styleXml(styles, id);
      expect(style, id).toContain('<w:basedOn w:val="Normal"/>');
      // size and colour are the only run properties
      expect(style, id).toContain(`<w:rPr><w:color w:val="2E74B5"/><w:sz w:val="${size}"/><w:szCs w:val="${size}"/></w:rPr>`);
    }
  });

  it.each([
    ["letter", 12240, 15840, 200, 360],
    ["novel", 8640, 12960, 120, 320],
  ] as const)("%s page: size, margins and body spacing", async (pageFormat, width, height, after, line) => {
    const document = (await novelDocx({ pageFormat }))["word/document.xml"]!;
    expect(document).toContain(`<w:pgSz w:w="${width}" w:h="${height}" w:orient="portrait"/>`);
    expect(document).toMatch(/<w:pgMar w:top="1440" w:right="1440" w:bottom="1440" w:left="1440"/);
    expect(document).toContain(`<w:spacing w:after="${after}" w:line="${line}" w:lineRule="auto"/>`);
  });

  it("holds cover, title and chapters in order with their text intact", async () => {
    const entries = await novelDocx({ layoutOptions: { pageBreak: false, pageNumbers: false } });
    const document = entries["word/document.xml"]!;
    expect(Object.keys(entries).filter((n) => n.startsWith("word/media/"))).toHaveLength(1);
    // 380 × 540 pixels at 96 per inch, in EMU
    expect(document).toContain('<wp:extent cx="3619500" cy="5143500"/>');
    expect(paragraphTexts(document)).toEqual([
      "",
      "Cuentos & Leyendas  del Sur".replace("&", "&amp;"),
      "",
      "El niño &amp; la noche",
      "¿Qué pasó? ¡Nadie lo sabía! «Año» — dijo el pingüino – sí…",
      "Dentro del bloque",
      "Segunda línea",
      "",
      "Sólo saltos",
      "",
      "Capítulo final",
      "Línea uno",
      "Línea dos",
      "Línea tres",
    ]);
    expect(document).toMatch(/<w:pStyle w:val="Heading1"\/><w:spacing w:after="1200" w:before="2400"\/><w:jc w:val="center"\/>/);
    expect(document.match(/<w:pStyle w:val="Heading2"\/>/g)).toHaveLength(3);
  });

  it.each<[string, PageLayoutOptions, number, number, boolean]>([
    ["page break on, numbers on", { pageBreak: true, pageNumbers: true }, 3, 0, true],
    ["page break off, numbers off", { pageBreak: false, pageNumbers: false }, 0, 3, false],
  ])("%s", async (_, layoutOptions, pageBreaks, lineBreaks, numbered) => {
    const entries = await novelDocx({ layoutOptions });
    const document = entries["word/document.xml"]!;
    expect(document.match(/<w:pageBreakBefore\/>/g) ?? []).toHaveLength(pageBreaks);
    expect(document.match(/<w:br\/>/g) ?? []).toHaveLength(lineBreaks);
    const footers = Object.entries(entries).filter(([name]) => /^word\/footer\d+\.xml$/.test(name));
    expect(footers.some(([, xml]) => /PAGE/.test(xml))).toBe(numbered);
    expect(document.includes("<w:titlePg/>")).toBe(numbered);
  });

  it("a novel without chapters holds the cover and the title only", async () => {
    const document = (await novelDocx({ request: fixtureRequest({}, []) }))["word/document.xml"]!;
    expect(paragraphTexts(document)).toEqual(["", "Cuentos &amp; Leyendas  del Sur"]);
  });
});

describe("chapter DOCX", () => {
  it("is A4 with the title, the novel line and the text", async () => {
    const chapter = { title: "El niño", content: "<p>uno</p><p>dos</p>", order_index: 0 };
    const document = openDocx(await buildChapterWord("Cuentos", chapter))["word/document.xml"]!;
    expect(document).toContain('<w:pgSz w:w="11906" w:h="16838" w:orient="portrait"/>');
    expect(paragraphTexts(document)).toEqual(["El niño", "Cuentos - Capítulo 0", "uno", "dos"]);
    expect(document).toMatch(/<w:b\/>.*<w:color w:val="666666"\/>.*Cuentos - Capítulo 0/s);
    expect(document).toContain('<w:spacing w:after="200" w:line="360" w:lineRule="auto"/>');
  });
});

describe("document properties", () => {
  const authorFields = (core: string) => [/<dc:creator>([^<]*)</.exec(core)?.[1], /<cp:lastModifiedBy>([^<]*)</.exec(core)?.[1]];
  const chapter = { title: "El niño", content: "<p>uno</p>", order_index: 1 };

  it.each([
    ["novel, the profile's name", () => novelDocx({ author: "Lucía Ferrán" }), "Lucía Ferrán"],
    ["chapter, the profile's name", async () => openDocx(await buildChapterWord("Cuentos", chapter, "Lucía Ferrán")), "Lucía Ferrán"],
    ["chapter, no name given", async () => openDocx(await buildChapterWord("Cuentos", chapter)), "Escritor Anónimo"],
  ])("%s is the author and the last editor", async (_, build, author) => {
    expect(authorFields((await build())["docProps/core.xml"]!)).toEqual([author, author]);
  });
});
