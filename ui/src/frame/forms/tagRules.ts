// The chip tag input's rules, without a DOM: what a keystroke, Enter or leaving the field do to the
// list of tags and to the text left in the field.

export interface TagEdit {
  tags: string[];
  /** What stays in the text field. */
  text: string;
}

/** Appends each trimmed piece that is not empty and not yet a tag (nor added just before it). */
function withPieces(tags: readonly string[], pieces: readonly string[]): string[] {
  const result = [...tags];
  for (const piece of pieces.map((p) => p.trim())) {
    if (piece !== "" && !result.includes(piece)) result.push(piece);
  }
  return result;
}

/** The text changed: every piece before the last comma becomes a tag; the rest stays in the field. */
export function afterTyping(tags: readonly string[], text: string): TagEdit {
  const lastComma = text.lastIndexOf(",");
  if (lastComma < 0) return { tags: [...tags], text };
  return { tags: withPieces(tags, text.slice(0, lastComma).split(",")), text: text.slice(lastComma + 1) };
}

/** Enter, or leaving the field: the trimmed text becomes a tag unless empty or present; the field empties. */
export function afterCommit(tags: readonly string[], text: string): TagEdit {
  return { tags: withPieces(tags, [text]), text: "" };
}

/** Backspace in an empty field takes the last tag away. */
export function withoutLast(tags: readonly string[]): string[] {
  return tags.slice(0, -1);
}

/** Removing a tag removes every equal entry. */
export function withoutTag(tags: readonly string[], tag: string): string[] {
  return tags.filter((entry) => entry !== tag);
}

/** A suggestion chip removes its tag when present, else adds it. */
export function toggledTag(tags: readonly string[], tag: string): string[] {
  return tags.includes(tag) ? withoutTag(tags, tag) : [...tags, tag];
}

/** Tags kept as one text ("a, b"): split at commas, trimmed, empty parts dropped. */
export function tagsFromText(text: string | null | undefined): string[] {
  return (text ?? "")
    .split(",")
    .map((part) => part.trim())
    .filter((part) => part !== "");
}

export function tagsToText(tags: readonly string[]): string {
  return tags.join(", ");
}
