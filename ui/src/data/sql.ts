// Statements built from records. Only names from TABLE_COLUMNS reach the SQL text; values are always bound.
import type { Database, SqlValue } from "./database";
import { toRowId } from "./ids";
import { TABLE_COLUMNS, type TableName } from "./tables";

export type Row = Record<string, unknown>;

/** A record's value as it is bound: lists and objects as JSON text, booleans as 1 or 0. */
export function toSqlValue(value: unknown): SqlValue {
  if (value === undefined || value === null) return null;
  if (typeof value === "number") return Number.isFinite(value) ? value : null;
  if (typeof value === "string") return value;
  if (typeof value === "boolean") return value ? 1 : 0;
  if (typeof value === "bigint") return Number(value);
  return JSON.stringify(value);
}

const KEYS_NEVER_WRITTEN = new Set(["id", "created_at", "updated_at"]);

/** The record's fields that are columns of the table (other than the row's own id and time stamps). */
export function writableFields(table: TableName, record: Row): Array<[string, SqlValue]> {
  const columns: readonly string[] = TABLE_COLUMNS[table];
  return columns
    .filter((column) => !KEYS_NEVER_WRITTEN.has(column) && record[column] !== undefined)
    .map((column) => [column, toSqlValue(record[column])]);
}

/** "$1, $2, …": one numbered parameter per value. */
export function placeholders(count: number, from = 1): string {
  return Array.from({ length: count }, (_, i) => `$${i + from}`).join(", ");
}

/** Inserts the record's columns (the others take their defaults) and gives the new row id. */
export async function insertRow(db: Database, table: TableName, record: Row): Promise<number> {
  const fields = writableFields(table, record);
  const sql =
    fields.length === 0
      ? `INSERT INTO ${table} DEFAULT VALUES`
      : `INSERT INTO ${table} (${fields.map(([c]) => c).join(", ")}) VALUES (${placeholders(fields.length)})`;
  const result = await db.execute(
    sql,
    fields.map(([, v]) => v),
  );
  return result.lastInsertId;
}

export enum Touch {
  /** Leave `updated_at` as it is: the statement names only the given columns. */
  No,
  /** Set `updated_at` to the database's current time. */
  UpdatedAt,
}

/** Writes the given columns of one row; true when the row exists. */
export async function updateRow(db: Database, table: TableName, id: number, changes: Row, touch: Touch): Promise<boolean> {
  const fields = writableFields(table, changes);
  const sets = fields.map(([column], i) => `${column} = $${i + 2}`);
  if (touch === Touch.UpdatedAt) sets.push("updated_at = CURRENT_TIMESTAMP");
  if (sets.length === 0) {
    return (await db.select(`SELECT 1 AS found FROM ${table} WHERE id = $1`, [id])).length > 0;
  }
  const result = await db.execute(`UPDATE ${table} SET ${sets.join(", ")} WHERE id = $1`, [id, ...fields.map(([, v]) => v)]);
  return result.rowsAffected > 0;
}

export async function selectRow<T extends Row>(db: Database, table: TableName, id: number): Promise<T | null> {
  const rows = await db.select(`SELECT * FROM ${table} WHERE id = $1`, [id]);
  return (rows[0] as T | undefined) ?? null;
}

export async function deleteRow(db: Database, table: TableName, id: number): Promise<void> {
  await db.execute(`DELETE FROM ${table} WHERE id = $1`, [id]);
}

/**
 * Book membership: the home book is one of the ids, or `secondary_novels` lists one of them (ids in that
 * JSON list compare as numbers). A malformed list counts as empty instead of failing the whole query.
 */
export function membershipCondition(ids: readonly number[]): string {
  const params = placeholders(ids.length);
  return (
    `(novel_id IN (${params}) OR CASE WHEN json_valid(secondary_novels) THEN EXISTS ` +
    `(SELECT 1 FROM json_each(secondary_novels) WHERE CAST(value AS INTEGER) IN (${params})) ELSE 0 END)`
  );
}

export interface SaveRowOptions {
  /** Fields a new row gets when the record lacks them. */
  insertDefaults?: Readonly<Row>;
  /** Fields always written (the owning novel, say). */
  fixed?: Readonly<Row>;
  touch: Touch;
}

/** A record without `id` is inserted, one with an id is updated; gives the row as stored. */
export async function saveRow<T extends Row>(db: Database, table: TableName, record: Row, options: SaveRowOptions): Promise<T> {
  const given = record.id;
  let id: number;
  if (given === undefined || given === null || given === "") {
    id = await insertRow(db, table, withDefaults({ ...record, ...options.fixed }, options.insertDefaults ?? {}));
  } else {
    id = toRowId(given);
    if (!(await updateRow(db, table, id, { ...record, ...options.fixed }, options.touch))) {
      throw new Error(`no row ${id} in ${table}`);
    }
  }
  const stored = await selectRow<T>(db, table, id);
  if (stored === null) throw new Error(`no row ${id} in ${table}`);
  return stored;
}

/** Writes the given fields of one row and gives it as stored; null when there is no such row. */
export async function updateAndRead<T extends Row>(
  db: Database,
  table: TableName,
  id: number,
  changes: Row,
  touch: Touch,
): Promise<T | null> {
  if (!(await updateRow(db, table, id, changes, touch))) return null;
  return selectRow<T>(db, table, id);
}

function withDefaults(record: Row, defaults: Readonly<Row>): Row {
  const result = { ...record };
  for (const [field, value] of Object.entries(defaults)) {
    if (result[field] === undefined) result[field] = value;
  }
  return result;
}
