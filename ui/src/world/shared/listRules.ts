// Small list edits the sheets share: entries added at the end, removed by position, new metadata entries.
import { now } from "@/data/clock";

export function removedAt<T>(list: readonly T[], index: number): T[] {
  return list.filter((_, position) => position !== index);
}

export function replacedAt<T>(list: readonly T[], index: number, entry: T): T[] {
  return list.map((current, position) => (position === index ? entry : current));
}

/** A text from the quick prompt is appended unless it is empty. */
export function withText(list: readonly string[] | undefined, text: string): string[] {
  const current = list ?? [];
  return text === "" ? [...current] : [...current, text];
}

export interface CustomAttribute {
  id: string;
  name: string;
  value: string;
}

/** A custom attribute as the "add" button makes it: "attr_" and the creation time in milliseconds. */
export function newAttribute(): CustomAttribute {
  return { id: `attr_${now().getTime()}`, name: "Nuevo Atributo", value: "" };
}

/** The creation time in milliseconds, the id of list entries such as abilities, spells and runes. */
export function entryId(): number {
  return now().getTime();
}
