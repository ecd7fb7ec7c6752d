// Time to build each export format for the first novel of a library (database.json of a backup archive),
// without delivery. The file comes from INKWARDEN_BENCH_LIBRARY (scripts/bench.sh makes the M library).
import { readFileSync } from "node:fs";
import { bench, describe } from "vitest";
import { buildEpub } from "@/export/epub";
import { buildNovelPdf } from "@/export/pdf";
import type { ExportChapter, ExportRequest } from "@/export/request";
import { novelAsMarkdown, novelAsText } from "@/export/text";
import { buildNovelWord } from "@/export/word";

interface Library {
  novels: { id: number; title: string; description: string | null; created_at: string }[];
  chapters: (ExportChapter & { novel_id: number })[];
}

function loadRequest(): ExportRequest {
  const path = process.env.INKWARDEN_BENCH_LIBRARY;
  if (path === undefined) throw new Error("set INKWARDEN_BENCH_LIBRARY to a library's database.json");
  const library = JSON.parse(readFileSync(path, "utf8")) as Library;
  const novel = library.novels[0]!;
  const chapters = library.chapters.filter((c) => c.novel_id === novel.id);
  const words = chapters.reduce((n, c) => n + (c.content ?? "").split(/\s+/).length, 0);
  console.log(`novel "${novel.title}": ${chapters.length} chapters, about ${words} words`);
  return { novel: { ...novel, image: null, includeCover: false }, chapters };
}

const request = loadRequest();
const options = { iterations: 3, warmupIterations: 1, time: 0, warmupTime: 0 };

describe("export of the whole novel", () => {
  bench("txt", () => void novelAsText(request), options);
  bench("md", () => void novelAsMarkdown(request), options);
  bench("pdf (letter)", async () => void (await buildNovelPdf({ request, pageFormat: "letter", coverDataUrl: null })), options);
  bench("docx (letter)", async () => void (await buildNovelWord({ request, pageFormat: "letter", cover: null })), options);
  bench("epub", async () => void (await buildEpub({ request, cover: null })), options);
});
