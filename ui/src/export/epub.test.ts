import { unzipSync } from "fflate";
import { describe, expect, it } from "vitest";
import { bookIdentifier, uuidV5 } from "./bookId";
import { loadCoverPicture } from "./cover";
import { bookCover, buildEpub, chapterXhtml, type BookCover } from "./epub";
import { COVER_PATH, fakeFiles, fixtureRequest, makePng } from "./testing/fixtures";
import { run, writeTemp } from "./testing/tools";
import type { ExportRequest } from "./request";

const NOW = new Date("2025-02-03T04:05:06.789Z");

async function fixtureCover(): Promise<BookCover> {
  return bookCover(await loadCoverPicture(COVER_PATH, fakeFiles({ [COVER_PATH]: makePng(20, 30) })));
}

/** The archive's entries in stored order, with their compression method, from unzip's listing. */
function listing(bytes: Uint8Array): { name: string; method: string }[] {
  const out = run("unzip", ["-Z", "-v", writeTemp("list.epub", bytes)]);
  const names = [...out.matchAll(/^Central directory entry #\d+:\s*\n-+\s*\n\s*\n?\s*(\S.*)$/gm)].map((m) => m[1]!.trim());
  const methods = [...out.matchAll(/compression method:\s+(\S+)/g)].map((m) => m[1]!);
  return names.map((name, i) => ({ name, method: methods[i] ?? "?" }));
}

const text = (bytes: Uint8Array, name: string): string => new TextDecoder().decode(unzipSync(bytes)[name]);

describe("EPUB book", () => {
  it("writes every entry in order, stored, mimetype first", async () => {
    const bytes = await buildEpub({ request: fixtureRequest(), cover: await fixtureCover(), now: NOW });
    const entries = listing(bytes);
    expect(entries.map((e) => e.name)).toEqual([
      "mimetype",
      "META-INF/",
      "META-INF/container.xml",
      "OEBPS/",
      "OEBPS/Styles/",
      "OEBPS/Styles/style.css",
      "OEBPS/Images/",
      "OEBPS/Images/cover.png",
      "OEBPS/Text/",
      "OEBPS/Text/titlepage.xhtml",
      "OEBPS/Text/chapter1.xhtml",
      "OEBPS/Text/chapter2.xhtml",
      "OEBPS/Text/chapter3.xhtml",
      "OEBPS/content.opf",
      "OEBPS/toc.ncx",
    ]);
    expect(new Set(entries.map((e) => e.method))).toEqual(new Set(["none"]));
    // mimetype's bytes stand right after its local header: offset 30 + its 8-letter name
    expect(new TextDecoder().decode(bytes.subarray(38, 58))).toBe("application/epub+zip");
  });

  it("orders chapters, numbers navigation after the title page and names the book", async () => {
    const bytes = await buildEpub({ request: fixtureRequest(), cover: await fixtureCover(), now: NOW });
    const opf = text(bytes, "OEBPS/content.opf");
    const ncx = text(bytes, "OEBPS/toc.ncx");
    const id = bookIdentifier({ id: 7, created_at: "2025-01-31 18:05:09" });
    expect(opf).toContain("<dc:title>Cuentos &amp; Leyendas  del Sur</dc:title>");
    expect(opf).toContain("<dc:date>2025-02-03T04:05:06.789Z</dc:date>");
    expect(opf).toContain(`<dc:identifier id="BookId">${id}</dc:identifier>`);
    expect(opf).toContain('<item id="cover-image" href="Images/cover.png" media-type="image/png"/>');
    expect([...opf.matchAll(/<itemref idref="(\w+)"\/>/g)].map((m) => m[1])).toEqual(["titlepage", "chapter1", "chapter2", "chapter3"]);
    expect([...ncx.matchAll(/<navPoint id="navPoint-(\d+)" playOrder="(\d+)">\s*<navLabel><text>([^<]*)</g)].map((m) => m.slice(1))).toEqual([
      ["1", "1", "Cubierta"],
      ["2", "2", "El niño &amp; la noche"],
      ["3", "3", "Sólo saltos"],
      ["4", "4", "Capítulo final"],
    ]);
    expect(ncx).toContain(`<meta name="dtb:uid" content="${id}"/>`);
    expect(text(bytes, "OEBPS/Text/titlepage.xhtml")).toContain('<img src="../Images/cover.png"');
    expect(text(bytes, "OEBPS/Text/chapter2.xhtml")).toContain("<br/><br/><br/>");
  });

  it("a novel without chapters and without cover holds only the title page", async () => {
    const request: ExportRequest = fixtureRequest({ image: null, includeCover: false, description: null }, []);
    const bytes = await buildEpub({ request, cover: null, now: NOW });
    const names = Object.keys(unzipSync(bytes));
    expect(names.some((n) => n.includes("Images"))).toBe(false);
    expect(text(bytes, "OEBPS/content.opf")).toContain("<dc:description></dc:description>");
    expect([...text(bytes, "OEBPS/toc.ncx").matchAll(/<navPoint /g)]).toHaveLength(1);
  });

  it("carries chapter formatting as XHTML 1.1", async () => {
    const content =
      '<h1>Parte</h1><p style="text-align: center">A <u>u</u> <s>s</s> <mark>m</mark> &nbsp;&hellip; <a href="https://ejemplo.es">web</a> ' +
      '<a href="file:///x">local</a> <img src="/home/x.png" alt="dibujo"></p><blockquote><p>cita</p></blockquote>' +
      '<ul><li>uno</li><li><p>dos</p></li></ul><pre><code>a &lt; b</code></pre><hr><section data-x="1">fin</section>';
    const request = fixtureRequest({}, [{ title: "Formato <raro>", content, order_index: 1 }]);
    const bytes = await buildEpub({ request, cover: null, now: NOW });
    const xhtml = text(bytes, "OEBPS/Text/chapter1.xhtml");
    expect(xhtml).toContain("<title>Formato &lt;raro&gt;</title>");
    expect(xhtml).toContain('<span style="text-decoration: underline">u</span> <del>s</del>');
    expect(xhtml).toContain("\u00a0…");
    expect(xhtml).toContain('<a href="https://ejemplo.es">web</a> <a>local</a> dibujo');
    expect(xhtml).toContain("<hr/><div>fin</div>");
  });
});

describe("book identifier", () => {
  it("is a version-5 UUID that stays for one novel and differs between novels", () => {
    const first = bookIdentifier({ id: 7, created_at: "2025-01-31 18:05:09" });
    expect(first).toMatch(/^urn:uuid:[0-9a-f]{8}-[0-9a-f]{4}-5[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect(bookIdentifier({ id: 7, created_at: "2025-01-31 18:05:09" })).toBe(first);
    expect(bookIdentifier({ id: 8, created_at: "2025-01-31 18:05:09" })).not.toBe(first);
    expect(bookIdentifier({ id: 7, created_at: "2025-02-01 00:00:00" })).not.toBe(first);
  });

  it("matches RFC 4122's name-based UUID", () => {
    // Python: uuid.uuid5(uuid.NAMESPACE_DNS, "python.org")
    expect(uuidV5("python.org", "6ba7b810-9dad-11d1-80b4-00c04fd430c8")).toBe("886313e1-3b8a-5372-9b90-0c9aee199e5d");
  });
});

describe("chapter XHTML", () => {
  it.each([
    ["line breaks self-closed", "a<br>b", "<div>a<br/>b</div>"],
    ["named entities as characters", "<p>&aacute;&ntilde;&laquo;&amp;</p>", "<div><p>áñ«&amp;</p></div>"],
    ["unclosed elements closed", "<p>uno<p>dos", "<div><p>uno</p><p>dos</p></div>"],
    ["scripts dropped", "<p>x</p><script>alert(1)</script>", "<div><p>x</p></div>"],
  ])("%s", (_, html, body) => {
    expect(chapterXhtml("T", html)).toContain(`<h2>T</h2>\n${body}`);
  });
});
