// Reading the services' answers: the code fences models like to wrap their output in.

const CLOSING_FENCE = /\r?\n?```$/;

/**
 * The trimmed answer without a code fence around it: an opening "```html" (or a bare "```") with the line
 * break after it, and then a closing "```" at the very end with the line break before it. An answer that
 * does not open with a fence keeps everything, a closing fence included.
 */
export function stripAnswerFence(answer: string): string {
  const text = answer.trim();
  const opening = text.startsWith("```html") ? /^```html\r?\n?/ : text.startsWith("```") ? /^```\r?\n?/ : null;
  if (opening === null) return text;
  return text.replace(opening, "").replace(CLOSING_FENCE, "");
}

/** An answer that must be JSON, ready for JSON.parse: every "```json" and "```" removed, then trimmed. */
export function withoutJsonFences(answer: string): string {
  return answer.replace(/```json/g, "").replace(/```/g, "").trim();
}
