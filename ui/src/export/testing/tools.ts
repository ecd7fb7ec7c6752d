// Outside tools that check the files the writers make (installed by scripts/setup-system.sh).
import { execFileSync } from "node:child_process";
import { mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function writeTemp(name: string, bytes: Uint8Array): string {
  const path = join(mkdtempSync(join(tmpdir(), "inkwarden-export-")), name);
  writeFileSync(path, bytes);
  return path;
}

export function run(command: string, args: readonly string[]): string {
  return execFileSync(command, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"] });
}

export function pdfPageCount(path: string): number {
  const match = /^Pages:\s+(\d+)/m.exec(run("pdfinfo", [path]));
  if (match === null) throw new Error("pdfinfo gave no page count");
  return Number(match[1]);
}

export function pdfPageText(path: string, page: number): string {
  return run("pdftotext", ["-f", String(page), "-l", String(page), "-enc", "UTF-8", path, "-"]);
}

/** Each page's text lines (blank lines dropped). */
export function pdfPages(path: string): string[][] {
  const count = pdfPageCount(path);
  return Array.from({ length: count }, (_, i) =>
    pdfPageText(path, i + 1)
      .split("\n")
      .map((line) => line.replace(/\f/g, "").trim())
      .filter((line) => line !== ""),
  );
}
