// Outside tools that check the files the writers make (installed by scripts/setup-system.sh).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll } from "vitest";

const folders: string[] = [];
// Registered while the importing test file is collected: its files go once the file's tests are done.
afterAll(() => {
  for (const folder of folders.splice(0)) rmSync(folder, { recursive: true, force: true });
});

export function writeTemp(name: string, bytes: Uint8Array): string {
  const folder = mkdtempSync(join(tmpdir(), "inkwarden-export-"));
  folders.push(folder);
  const path = join(folder, name);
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
