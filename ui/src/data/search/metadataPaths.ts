// Writer's texts inside a record's `metadata` JSON, named by the paths of the kinds list: read by SQL in
// the index (json_extract, json_each) and by plain code in the fallback store, with the same rule: a
// single value counts when it is a text or a number, list entries (and their fields) only when they are texts.
import type { MetadataPath } from "../kinds";

export type PathRead =
  /** One value: `$.a.b`. */
  | { value: string }
  /** Each entry of the list at `list`; of each entry, the value at `field` when given (`$.a[*].b`). */
  | { list: string; field: string | null };

export function readOfPath(path: MetadataPath): PathRead {
  const at = path.indexOf("[*]");
  if (at < 0) return { value: path };
  const rest = path.slice(at + 3);
  return { list: path.slice(0, at), field: rest === "" ? null : `$${rest}` };
}

type Obj = Record<string, unknown>;
const isObject = (value: unknown): value is Obj => typeof value === "object" && value !== null && !Array.isArray(value);

/** The value at a `$.a.b` path, or undefined. */
function valueAt(root: unknown, path: string): unknown {
  let value = root;
  for (const key of path.split(".").slice(1)) {
    if (!isObject(value) || !Object.hasOwn(value, key)) return undefined;
    value = value[key];
  }
  return value;
}

const scalarText = (value: unknown) => (typeof value === "string" ? value : typeof value === "number" && Number.isFinite(value) ? String(value) : "");

// What `json_each` walks at a path: an array's entries, an object's values, a single value itself.
function entriesAt(root: unknown, path: string): unknown[] {
  const found = valueAt(root, path);
  if (found === undefined) return [];
  if (Array.isArray(found)) return found;
  return isObject(found) ? Object.values(found) : [found];
}

/** The texts of the paths in a parsed metadata object, in order; "" where a path holds nothing readable. */
export function metadataTexts(metadata: unknown, paths: readonly MetadataPath[]): string[] {
  return paths.map((path) => {
    const read = readOfPath(path);
    if ("value" in read) return scalarText(valueAt(metadata, read.value));
    const entries = entriesAt(metadata, read.list);
    const texts = read.field === null ? entries : entries.filter(isObject).map((entry) => valueAt(entry, read.field!));
    return texts.filter((text): text is string => typeof text === "string").join("\n");
  });
}
