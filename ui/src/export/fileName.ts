// File name from a title: blanks become underscores; the writers add their own endings.
// Characters a file system cannot hold are replaced where the file is written (the host's downloads service).

export function fileNameFromTitle(title: string): string {
  return title.replace(/\s+/g, "_");
}
