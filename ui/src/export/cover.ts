// The cover picture: its bytes from the stored value, and the same as a data URL for the PDF and Word writers.
import { base64Bytes, bytesToBase64, extensionOf as dataUrlExtension } from "../data/pictures/dataUrl";
import { loadPicture } from "../data/pictures/loadPicture";

export type PictureKind = "png" | "jpeg" | "gif" | "webp" | "avif";

export interface CoverPicture {
  bytes: Uint8Array;
  /** What the bytes really are; null when they are none of the kinds we know. */
  kind: PictureKind | null;
  /** Lower-case extension of the stored file name ("jpg" when it has none). */
  extension: string;
}

/** Reads a file's bytes by its absolute path; the host's files service by default. */
export type ReadBytes = (path: string) => Promise<Uint8Array>;

/** Through the picture store, which also finds a file again when the home folder has moved. */
const readThroughHost: ReadBytes = async (path) => {
  const picture = await loadPicture(path);
  if (picture?.kind !== "file") throw new Error(`cover is not a readable file: ${path}`);
  return picture.bytes;
};

const startsWith = (bytes: Uint8Array, prefix: readonly number[], offset = 0): boolean =>
  prefix.every((byte, i) => bytes[offset + i] === byte);

const ascii = (text: string): number[] => [...text].map((c) => c.charCodeAt(0));

/** Tells a picture's format by its first bytes. */
export function sniffPicture(bytes: Uint8Array): PictureKind | null {
  if (startsWith(bytes, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])) return "png";
  if (startsWith(bytes, [0xff, 0xd8, 0xff])) return "jpeg";
  if (startsWith(bytes, ascii("GIF8"))) return "gif";
  if (startsWith(bytes, ascii("RIFF")) && startsWith(bytes, ascii("WEBP"), 8)) return "webp";
  if (startsWith(bytes, ascii("ftypavif"), 4) || startsWith(bytes, ascii("ftypavis"), 4)) return "avif";
  return null;
}

export function mediaTypeOf(kind: PictureKind): string {
  return `image/${kind}`;
}

/** Lower-case extension of a file name or path; "jpg" when it has none. */
export function extensionOf(path: string): string {
  const name = path.split(/[\\/]/).pop() ?? "";
  const dot = name.lastIndexOf(".");
  return dot > 0 && dot < name.length - 1 ? name.slice(dot + 1).toLowerCase() : "jpg";
}

const DATA_URL = /^data:([^;,]*)(;base64)?,/i;

function dataUrlPicture(value: string): CoverPicture {
  const header = DATA_URL.exec(value);
  if (header === null || header[2] === undefined) throw new Error("cover data URL is not Base64");
  const bytes = base64Bytes(value);
  return { bytes, kind: sniffPicture(bytes), extension: dataUrlExtension(value) };
}

/** The cover's bytes from a stored picture value: a data URL is decoded, anything else is read as a file path. */
export async function loadCoverPicture(value: string, read: ReadBytes = readThroughHost): Promise<CoverPicture> {
  if (value.startsWith("data:")) return dataUrlPicture(value);
  const bytes = await read(value);
  return { bytes, kind: sniffPicture(bytes), extension: extensionOf(value) };
}

/**
 * Cover as data URL: a stored data URL is used unchanged; a file becomes a Base64 data URL.
 * Failures are logged and give null: the document is then written without a cover.
 */
export async function coverAsDataUrl(value: string, read: ReadBytes = readThroughHost): Promise<string | null> {
  if (value.startsWith("data:")) return value;
  try {
    const bytes = await read(value);
    // The real format wins over the file name's extension, so a picture is never declared as what it is not.
    const kind = sniffPicture(bytes) ?? (extensionOf(value) === "png" ? "png" : "jpeg");
    return `data:${mediaTypeOf(kind)};base64,${bytesToBase64(bytes)}`;
  } catch (error) {
    console.error("Scale image error:", error);
    return null;
  }
}

/** Formats every document reader takes (EPUB 2's core picture types, and what Word embeds). */
export function isPortablePicture(kind: PictureKind | null): kind is "png" | "jpeg" | "gif" {
  return kind === "png" || kind === "jpeg" || kind === "gif";
}

/**
 * Redraws a picture the documents cannot carry (WebP, AVIF) as PNG. Only a page can decode pictures;
 * elsewhere this fails and the caller leaves the cover out.
 */
export async function redrawAsPng(bytes: Uint8Array, mediaType: string): Promise<Uint8Array> {
  if (typeof createImageBitmap !== "function" || typeof OffscreenCanvas !== "function") {
    throw new Error(`cannot convert ${mediaType} here`);
  }
  const bitmap = await createImageBitmap(new Blob([bytes.slice()], { type: mediaType }));
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext("2d");
  if (context === null) throw new Error("no 2d canvas");
  context.drawImage(bitmap, 0, 0);
  bitmap.close();
  const blob = await canvas.convertToBlob({ type: "image/png" });
  return new Uint8Array(await blob.arrayBuffer());
}

/** The cover as one of the portable formats: unchanged when it is one, redrawn as PNG otherwise. */
export async function portableCover(picture: CoverPicture): Promise<CoverPicture> {
  if (isPortablePicture(picture.kind)) return picture;
  const bytes = await redrawAsPng(picture.bytes, picture.kind === null ? "image/*" : mediaTypeOf(picture.kind));
  return { bytes, kind: "png", extension: "png" };
}
