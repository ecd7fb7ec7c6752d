// Pictures chosen by the writer, stored as files under Documents/Inkwarden; each store gives the file's
// absolute path, which the record keeps. Every save makes a new file; older ones are never touched.
import { now } from "../clock";
import { documentDir, fileExists, isHost, joinPath, makeFolder, writeFile } from "@/host/services";
import { base64Bytes, extensionOf } from "./dataUrl";

export const PICTURES_ROOT = "Inkwarden";

interface PictureTarget {
  /** Path segments under the Documents folder. */
  folder: readonly string[];
  /** The file name before the dot and the extension. */
  baseName: string;
}

/**
 * A caller's segment (a novel id, a record name) becomes one folder or file name: it may not climb
 * out of its folder or reach into another one.
 */
function segment(value: unknown): string {
  const text = String(value);
  if (text === "" || text === "." || text === ".." || /[/\\\0]/.test(text)) {
    throw new Error(`invalid picture path segment: ${JSON.stringify(text)}`);
  }
  return text;
}

/** Runs the whole store inside one guard, so that a bad segment fails like any other step: logged, then thrown. */
async function storePicture(failureMessage: string, target: () => PictureTarget, dataUrl: string): Promise<string> {
  try {
    if (!isHost()) throw new Error("the host's file service is not available");
    const { folder, baseName } = target();
    const documents = await documentDir();
    const folderPath = await joinPath(...folder);
    if (!(await fileExists(folderPath, { baseDir: "document" }))) {
      await makeFolder(folderPath, { baseDir: "document", recursive: true });
    }
    const filePath = await joinPath(folderPath, `${baseName}.${extensionOf(dataUrl)}`);
    await writeFile(filePath, base64Bytes(dataUrl), { baseDir: "document" });
    return await joinPath(documents, filePath);
  } catch (error) {
    console.error(failureMessage, error);
    throw error;
  }
}

const millis = () => now().getTime();

/** A picture of a novel's record: Inkwarden/novels/<novel>/<kind folder>/<name>_<ms>.<ext>. */
function recordPicture(novel: unknown, kindFolder: string, name: unknown): () => PictureTarget {
  return () => ({ folder: [PICTURES_ROOT, "novels", segment(novel), kindFolder], baseName: `${segment(name)}_${millis()}` });
}

export const isInlinePicture = (image: string | null | undefined): image is string =>
  typeof image === "string" && image.startsWith("data:image");

/**
 * A novel's cover as the record should keep it: an inline picture becomes a file, and stays inline when
 * the file cannot be written (the cover is kept either way; the failure is logged).
 */
export async function coverAsFile<T extends string | null | undefined>(novel: unknown, image: T): Promise<T | string> {
  if (!isInlinePicture(image)) return image;
  try {
    return await saveNovelCover(novel, image);
  } catch (error) {
    console.error("Error saving novel cover:", error);
    return image;
  }
}

export function saveNovelCover(novel: unknown, dataUrl: string): Promise<string> {
  return storePicture(
    "Failed to save novel cover:",
    () => ({ folder: [PICTURES_ROOT, "novels", segment(novel)], baseName: `cover_${millis()}` }),
    dataUrl,
  );
}

export function saveCharacterImage(novel: unknown, name: unknown, dataUrl: string): Promise<string> {
  return storePicture("Failed to save image to disk:", recordPicture(novel, "characters", name), dataUrl);
}

export function saveLocationImage(novel: unknown, name: unknown, dataUrl: string): Promise<string> {
  return storePicture("Failed to save location image:", recordPicture(novel, "locations", name), dataUrl);
}

export function saveItemImage(novel: unknown, name: unknown, dataUrl: string): Promise<string> {
  return storePicture("Failed to save item image:", recordPicture(novel, "items", name), dataUrl);
}

export function saveFactionImage(novel: unknown, name: unknown, dataUrl: string): Promise<string> {
  return storePicture("Failed to save faction image:", recordPicture(novel, "factions", name), dataUrl);
}

export function saveUserAvatar(dataUrl: string): Promise<string> {
  return storePicture(
    "Failed to save user avatar:",
    () => ({ folder: [PICTURES_ROOT, "user"], baseName: `avatar_${millis()}` }),
    dataUrl,
  );
}
