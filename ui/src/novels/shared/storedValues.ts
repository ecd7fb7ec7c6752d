// Columns as the stores give them (text, JSON text, or values of the fallback store) read into plain values.
import { safeParse } from "@/data/safeParse";

export const textOrNull = (value: unknown): string | null => (typeof value === "string" ? value : null);

/** A JSON list column as a list of texts; anything else as an empty list. */
export function textList(value: unknown): string[] {
  const decoded = safeParse<unknown>(value, []);
  return Array.isArray(decoded) ? decoded.map(String) : [];
}
