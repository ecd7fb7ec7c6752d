// Turns a stored picture value into something the web view can show: an inline picture or a web
// address as it is, or the bytes of a stored file, found again under the current Documents folder
// when the path was written under a home folder that has since moved.
import { documentDir, fileExists, isHost, joinPath, readFile } from "@/host/services";
import { PICTURES_ROOT } from "./pictureStore";

export type PictureSource = { kind: "address"; src: string } | { kind: "file"; path: string; bytes: Uint8Array };

/** Inline pictures and web addresses are shown as they are, without any file access. */
export function isDirectAddress(value: string): boolean {
  return value.startsWith("data:") || value.startsWith("http");
}

// Within one page load each stored picture is asked for once: a missing one is remembered (and said
// once), one found again is read from where it was found, and views showing the same picture share a read.
const missing = new Set<string>();
const recovered = new Map<string, string>();
const reading = new Map<string, Promise<PictureSource | null>>();

export async function loadPicture(value: string | null | undefined): Promise<PictureSource | null> {
  if (!value) return null;
  if (isDirectAddress(value)) return { kind: "address", src: value };
  if (!isHost() || missing.has(value)) return null;
  const running = reading.get(value);
  if (running !== undefined) return running;
  const read = readStored(value).finally(() => reading.delete(value));
  reading.set(value, read);
  return read;
}

async function readStored(value: string): Promise<PictureSource | null> {
  const path = recovered.get(value) ?? value;
  try {
    return { kind: "file", path, bytes: await readFile(path) };
  } catch {
    const found = await recover(value);
    if (found === null) missing.add(value);
    return found;
  }
}

/** The stored path's part after the first "Inkwarden", under the current Documents folder. */
async function recover(value: string): Promise<PictureSource | null> {
  const normalised = value.replace(/\\/g, "/");
  const at = normalised.indexOf(PICTURES_ROOT);
  if (at < 0) return null;
  const rest = normalised.slice(at + PICTURES_ROOT.length).split("/").filter((part) => part !== "");
  try {
    const path = await joinPath(await documentDir(), PICTURES_ROOT, ...rest);
    // Asked first, so a picture that is gone costs no failed read.
    if (!(await fileExists(path))) throw new Error(`no file at ${path}`);
    console.warn("Attempting to recover image path:", path);
    const bytes = await readFile(path);
    recovered.set(value, path);
    return { kind: "file", path, bytes };
  } catch {
    console.error("Failed to recover local image:", value);
    return null;
  }
}

/** Test hook: a new page load, with nothing remembered. */
export function forgetPicturesForTests(): void {
  missing.clear();
  recovered.clear();
  reading.clear();
}
