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
    console.error("Error parsing JSON:", withoutExcerpts(error));
    return fallback;
  }
}

/**
 * Engines quote pieces of the text in their messages (V8: `Unexpected token 's', "secret dia"... is not
 * valid JSON`; WebKit: `Unexpected identifier "secret"`); keep what comes before the first quote and the
 * position, if the engine gives one.
 */
function withoutExcerpts(error: unknown): unknown {
  if (!(error instanceof Error)) return error;
  const kind = error.message.split(/["']/, 1)[0]?.trim() ?? "";
  const position = /at position \d+/.exec(error.message)?.[0];
  const redacted = new SyntaxError([kind || "invalid JSON", position].filter(Boolean).join(" "));
  redacted.stack = `${redacted.name}: ${redacted.message}`;
  return redacted;
}
