/**
 * Reads a JSON text column (or a value that was never stringified) without ever throwing.
 * The parser's error is logged, never the text: it may hold the writer's private notes.
 */
export function safeParse<T>(value: unknown, fallback: T): T {
  if (value === undefined || value === null || value === "") return fallback;
  if (typeof value === "object") return value as T;
  try {
    return JSON.parse(String(value)) as T;
  } catch (error) {
    console.error("Error parsing JSON:", error);
    return fallback;
  }
}
