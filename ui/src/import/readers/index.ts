// Which reader a file goes to (by its name, checked against its first bytes), and the checks every file
// passes first: not empty, not too large, not a format we cannot read.
import type { SourceDocument } from "../model";
import { formatOf } from "./formats";

export { ACCEPTED_FILES, formatOf } from "./formats";
import { ImportRefusal, MAX_TEXT_BYTES } from "../refusals";
import { readDocx } from "./docx";
import { readEpub } from "./epub";
import { readHtml } from "./html";
import { readMarkdown } from "./markdown";
import { readOdt } from "./odt";
import { readText } from "./text";

const OLE2 = [0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1];
const startsWith = (bytes: Uint8Array, signature: readonly number[]) => signature.every((byte, i) => bytes[i] === byte);

/** "EncryptedPackage" as an OLE2 directory writes it (UTF-16), which a password-protected Office file holds. */
function isEncryptedOffice(bytes: Uint8Array): boolean {
  const name = "EncryptedPackage";
  const head = bytes.subarray(0, Math.min(bytes.length, 1 << 20));
  outer: for (let i = 0; i + name.length * 2 <= head.length; i += 1) {
    for (let j = 0; j < name.length; j += 1) if (head[i + j * 2] !== name.charCodeAt(j) || head[i + j * 2 + 1] !== 0) continue outer;
    return true;
  }
  return false;
}

/** Reads a manuscript file into the neutral document, or refuses it with the reason. */
export async function readSource(bytes: Uint8Array, fileName: string): Promise<SourceDocument> {
  if (startsWith(bytes, OLE2)) throw new ImportRefusal(isEncryptedOffice(bytes) ? "encrypted" : "legacyWord", null);
  const format = formatOf(fileName);
  if (format === null) throw new ImportRefusal(/\.doc$/i.test(fileName) ? "legacyWord" : "unsupported", null);
  if (bytes.length === 0) throw new ImportRefusal("empty", format);
  if (bytes.length > MAX_TEXT_BYTES && (format === "txt" || format === "md" || format === "html")) throw new ImportRefusal("tooLarge", format);
  let source: SourceDocument;
  switch (format) {
    case "docx":
      source = await readDocx(bytes);
      break;
    case "odt":
      source = readOdt(bytes);
      break;
    case "epub":
      source = readEpub(bytes);
      break;
    case "md":
      source = readMarkdown(bytes);
      break;
    case "html":
      source = readHtml(bytes);
      break;
    case "txt":
      source = readText(bytes);
      break;
  }
  if (source.sections.every((section) => section.blocks.length === 0)) throw new ImportRefusal("empty", format);
  return source;
}
