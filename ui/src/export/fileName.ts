// File name from a title: blanks become underscores; the writers add their own endings.
// Characters a file system cannot hold are replaced where the file is written (the host's downloads service).
import type { PageFormatId } from "./request";

export function fileNameFromTitle(title: string): string {
  return title.replace(/\s+/g, "_");
}

/** A paged document (PDF, Word) names its page format too: "Mi_novela_LETTER.pdf". */
export function pagedFileName(title: string, pageFormat: PageFormatId, extension: string): string {
  return `${fileNameFromTitle(title)}_${pageFormat.toUpperCase()}.${extension}`;
}
