// Books checked by epubcheck (slow to start, so apart from the unit tests).
import { execFileSync } from "node:child_process";
import { describe, expect, it } from "vitest";
import { loadCoverPicture } from "@/export/cover";
import { bookCover, buildEpub, type EpubInput } from "@/export/epub";
import { COVER_PATH, fakeFiles, fixtureRequest, makePng } from "@/export/testing/fixtures";
import { writeTemp } from "@/export/testing/tools";

function epubcheck(bytes: Uint8Array): string {
  const path = writeTemp("book.epub", bytes);
  try {
    return execFileSync("java", ["-jar", "/usr/share/java/epubcheck.jar", path], { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
  } catch (error) {
    const { stdout, stderr } = error as { stdout?: string; stderr?: string };
    throw new Error(`epubcheck refused the book:\n${stdout ?? ""}${stderr ?? ""}`);
  }
}

const FORMATTED =
  '<h1>Parte</h1><p style="text-align: center">A <u>u</u> <s>s</s> <mark>m</mark> &nbsp;&hellip; <a href="https://ejemplo.es">web</a> ' +
  '<a href="file:///x">local</a> <img src="/home/x.png" alt="dibujo"></p><blockquote><p>cita</p></blockquote>' +
  '<ul><li>uno</li><li><p>dos</p></li></ul><pre><code>a &lt; b</code></pre><hr><section data-x="1">fin</section>' +
  "suelto<br>texto";

describe("epubcheck", () => {
  it.each<[string, () => Promise<EpubInput>]>([
    [
      "the fixture novel with a cover, accents, an ampersand and a chapter of line breaks",
      async () => ({
        request: fixtureRequest(),
        cover: bookCover(await loadCoverPicture(COVER_PATH, fakeFiles({ [COVER_PATH]: makePng(20, 30) }))),
      }),
    ],
    ["a novel without chapters, cover or description", async () => ({ request: fixtureRequest({ image: null, description: null }, []), cover: null })],
    [
      "a chapter with formatting XHTML 1.1 lacks",
      async () => ({ request: fixtureRequest({}, [{ title: "Formato <raro> & más", content: FORMATTED, order_index: 1 }]), cover: null }),
    ],
  ])("accepts %s with no error or warning", async (_, input) => {
    expect(epubcheck(await buildEpub(await input()))).toMatch(/No errors or warnings detected/);
  });
});
