// The ZIP containers (DOCX, ODT, EPUB, Manuskript) through fflate: entries are listed first, and only
// those asked for are inflated, with their declared sizes checked before any is.
import { unzipSync } from "fflate";
import type { ImportFormat } from "../model";
import { ImportRefusal, MAX_MARKUP_BYTES } from "../refusals";

export interface ZipEntries {
  names: string[];
  /** Inflates the entries whose names pass `wanted`; refuses when they would hold too much. */
  read(wanted: (name: string) => boolean): Map<string, Uint8Array>;
}

const isZip = (bytes: Uint8Array) => bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b && bytes[2] === 0x03 && bytes[3] === 0x04;

export function openZip(bytes: Uint8Array, format: ImportFormat | null): ZipEntries {
  if (!isZip(bytes)) throw new ImportRefusal("malformed", format, "not a ZIP archive");
  const names: string[] = [];
  const sizes = new Map<string, number>();
  try {
    unzipSync(bytes, {
      filter(file) {
        names.push(file.name);
        sizes.set(file.name, file.originalSize);
        return false;
      },
    });
  } catch (error) {
    throw new ImportRefusal("malformed", format, String(error));
  }
  return {
    names,
    read(wanted) {
      let total = 0;
      for (const name of names) if (wanted(name)) total += sizes.get(name) ?? 0;
      if (total > MAX_MARKUP_BYTES) throw new ImportRefusal("tooLarge", format);
      try {
        const files = unzipSync(bytes, { filter: (file) => wanted(file.name) });
        return new Map(Object.entries(files));
      } catch (error) {
        throw new ImportRefusal("malformed", format, String(error));
      }
    },
  };
}

const utf8 = new TextDecoder("utf-8");
export const textOfEntry = (bytes: Uint8Array | undefined): string => (bytes === undefined ? "" : utf8.decode(bytes));
