/** A row id as pages hold it: a number, or the text of one taken from a route. */
export type Id = number | string;

/** Converts an id to the integer that is bound in a statement; anything else is refused. */
export function toRowId(value: unknown): number {
  if (typeof value === "number" && Number.isSafeInteger(value)) return value;
  if (typeof value === "string" && /^\s*-?\d+\s*$/.test(value)) {
    const id = Number(value);
    if (Number.isSafeInteger(id)) return id;
  }
  throw new Error(`invalid id: ${String(value)}`);
}

/** Ids compare as numbers when both are numeric (12 and "12" are the same record), otherwise as text. */
export function sameId(a: unknown, b: unknown): boolean {
  if (a === undefined || a === null || b === undefined || b === null) return false;
  const x = Number(a);
  const y = Number(b);
  if (String(a).trim() !== "" && String(b).trim() !== "" && Number.isFinite(x) && Number.isFinite(y)) return x === y;
  return String(a) === String(b);
}
