import { dbExecute, dbSelect, dbLoad, dbTransaction, type ExecuteResult, type SqlRow, type SqlStatement, type SqlValue } from "@/host/services";

export type { ExecuteResult, SqlRow, SqlStatement, SqlValue };

/** The open database: statements with positional values `$1`, `$2`, … and queries giving row objects. */
export interface Database {
  readonly name: string;
  execute(sql: string, values?: readonly SqlValue[]): Promise<ExecuteResult>;
  select<T extends SqlRow = SqlRow>(sql: string, values?: readonly SqlValue[]): Promise<T[]>;
  /** Every statement or none; no other statement of the page runs in between. */
  transaction(statements: readonly SqlStatement[]): Promise<ExecuteResult[]>;
}

export const DATABASE_FILE = "inkwarden.db";

/** Opens the database file through the host and wraps the handle it gives. */
export async function openDatabase(file: string = DATABASE_FILE): Promise<Database> {
  const name = await dbLoad(file);
  return {
    name,
    execute: (sql, values = []) => dbExecute(name, sql, values),
    select: <T extends SqlRow = SqlRow>(sql: string, values: readonly SqlValue[] = []) => dbSelect<T>(name, sql, values),
    transaction: (statements) => dbTransaction(name, statements),
  };
}
