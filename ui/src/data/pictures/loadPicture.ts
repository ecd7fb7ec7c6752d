// Turns a stored picture value into something the web view can show: an inline picture or a web
// address as it is, or the bytes of a stored file, found again under the current Documents folder
// when the path was written under a home folder that has since moved.
import { documentDir, isHost, joinPath, readFile } from "@/host/services";
import { PICTURES_ROOT } from "./pictureStore";

export type PictureSource = { kind: "address"; src: string } | { kind: "file"; path: string; bytes: Uint8Array };

/** Inline pictures and web addresses are shown as they are, without any file access. */
export function isDirectAddress(value: string): boolean {
  return value.startsWith("data:") || value.startsWith("http");
}

export async function loadPicture(value: string | null | undefined): Promise<PictureSource | null> {
  if (!value) return null;
  if (isDirectAddress(value)) return { kind: "address", src: value };
  if (!isHost()) return null;
  try {
    return { kind: "file", path: value, bytes: await readFile(value) };
  } catch {
    return recover(value);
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
    console.warn("Attempting to recover image path:", path);
    return { kind: "file", path, bytes: await readFile(path) };
  } catch {
    console.error("Failed to recover local image:", value);
    return null;
  }
}
