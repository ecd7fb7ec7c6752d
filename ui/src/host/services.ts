// Typed wrappers of the host's operations; the rest of the interface calls these, never invoke() by name.
import { invoke, invokeBytes, invokeEvents, sendBytes, sendBytesForEvents } from "./bridge";

// The host check belongs to the public face of the host client too: pages ask it before calling anything.
export { isHost } from "./bridge";
// Turned on by a page that is going away, so that its last saves still reach the host.
export { keepCallsAlive } from "./bridge";

/** The only base folder the interface uses: the writer's Documents folder. */
export type BaseDir = "document";

export interface FileOptions {
  baseDir?: BaseDir;
}

export interface MakeFolderOptions extends FileOptions {
  recursive?: boolean;
}

/** A value bound to `$N` or `?` in a statement. */
export type SqlValue = number | string | null;

/** A selected row: column name (aliases included) → value. */
export type SqlRow = Record<string, number | string | null>;

export interface ExecuteResult {
  rowsAffected: number;
  lastInsertId: number;
}

export function appVersion(): Promise<string> {
  return invoke<string>("app", "version");
}

/** Opens (or creates) a database in the configuration folder; gives its handle. */
export function dbLoad(name: string): Promise<string> {
  return invoke<string>("database", "load", { name });
}

export function dbExecute(db: string, sql: string, values: readonly SqlValue[] = []): Promise<ExecuteResult> {
  return invoke<ExecuteResult>("database", "execute", { db, sql, values });
}

export function dbSelect<T extends SqlRow = SqlRow>(db: string, sql: string, values: readonly SqlValue[] = []): Promise<T[]> {
  return invoke<T[]>("database", "select", { db, sql, values });
}

export interface SqlStatement {
  sql: string;
  values?: readonly SqlValue[];
}

/** Runs every statement or none, with no other call of the page in between. */
export function dbTransaction(db: string, statements: readonly SqlStatement[]): Promise<ExecuteResult[]> {
  return invoke<ExecuteResult[]>("database", "transaction", { db, statements });
}

function fileArgs(path: string, options: FileOptions): Record<string, unknown> {
  return options.baseDir === undefined ? { path } : { path, baseDir: options.baseDir };
}

export function fileExists(path: string, options: FileOptions = {}): Promise<boolean> {
  return invoke<boolean>("files", "exists", fileArgs(path, options));
}

export async function makeFolder(path: string, options: MakeFolderOptions = {}): Promise<void> {
  await invoke<null>("files", "mkdir", { ...fileArgs(path, options), recursive: options.recursive ?? false });
}

export function readFile(path: string, options: FileOptions = {}): Promise<Uint8Array> {
  return invokeBytes("files", "readFile", fileArgs(path, options));
}

export async function writeFile(path: string, bytes: Uint8Array, options: FileOptions = {}): Promise<void> {
  await sendBytes<null>("files", "writeFile", fileArgs(path, options), bytes);
}

export function documentDir(): Promise<string> {
  return invoke<string>("path", "documentDir");
}

export function joinPath(...parts: string[]): Promise<string> {
  return invoke<string>("path", "join", { parts });
}

export async function setFullscreen(on: boolean): Promise<void> {
  await invoke<null>("window", "setFullscreen", { on });
}

export async function restart(): Promise<void> {
  await invoke<null>("process", "restart");
}

/** Writes a finished file into the Downloads folder under a free name (never over another); gives its path. */
export function saveDownload(fileName: string, bytes: Uint8Array): Promise<string> {
  return sendBytes<string>("downloads", "save", { fileName }, bytes);
}

/** Opens an https address in the system's browser. */
export async function openUrl(url: string): Promise<void> {
  await invoke<null>("opener", "openUrl", { url });
}

/** A newer version offered by the update feed. */
export interface OfferedUpdate {
  currentVersion: string;
  version: string;
  date: string | null;
  body: string;
  rawJson: unknown;
}

export type UpdateEvent =
  | { event: "Started"; data: { contentLength: number | null } }
  | { event: "Progress"; data: { chunkLength: number } }
  | { event: "Finished" };

/** Asks the update feed; null when no newer version is offered for this machine. */
export function checkForUpdate(): Promise<OfferedUpdate | null> {
  return invoke<OfferedUpdate | null>("updater", "check");
}

/** Downloads, verifies and installs the offered update; its events arrive in order. */
export async function downloadAndInstallUpdate(onEvent: (event: UpdateEvent) => void): Promise<void> {
  await invokeEvents<UpdateEvent, { version: string }>("updater", "downloadAndInstall", {}, onEvent);
}

/** A step of a long backup or restore: `done` of `total` within the stage. */
export interface BackupProgress {
  event: "Progress";
  data: { stage: "reading" | "writing" | "checking" | "safeguard" | "filling"; done: number; total: number };
}

export interface SavedBackup {
  name: string;
  kind: "daily" | "beforeRestore";
  /** ISO 8601 UTC. */
  modified: string;
  size: number;
}

export function backupCreate(db: string, onProgress: (event: BackupProgress) => void): Promise<{ path: string }> {
  return invokeEvents<BackupProgress, { path: string }>("backup", "create", { db }, onProgress);
}

export function backupRestore(
  db: string,
  archive: Uint8Array,
  onProgress: (event: BackupProgress) => void,
): Promise<{ safeguard: string }> {
  return sendBytesForEvents<BackupProgress, { safeguard: string }>("backup", "restore", { db }, archive, onProgress);
}

export function backupRestoreSaved(
  db: string,
  name: string,
  onProgress: (event: BackupProgress) => void,
): Promise<{ safeguard: string }> {
  return invokeEvents<BackupProgress, { safeguard: string }>("backup", "restoreSaved", { db, name }, onProgress);
}

export function backupDaily(db: string): Promise<{ made: boolean; name: string }> {
  return invoke<{ made: boolean; name: string }>("backup", "daily", { db });
}

export function backupList(): Promise<SavedBackup[]> {
  return invoke<SavedBackup[]>("backup", "list");
}

/** The AI providers the host may reach; their API bases and models are build settings of the host. */
export type AiProviderId = "openai" | "gemini" | "claude";

/** Where the host keeps API keys: the system keyring, or (when none answers) a private file. */
export type CredentialStoreKind = "keyring" | "file";

/** The stored secret of one provider, "" when there is none. */
export function credentialGet(provider: AiProviderId): Promise<string> {
  return invoke<string>("credentials", "get", { provider });
}

/** Stores the secret of one provider; an empty secret removes the entry. */
export async function credentialSet(provider: AiProviderId, secret: string): Promise<void> {
  await invoke<null>("credentials", "set", { provider, secret });
}

export async function credentialDelete(provider: AiProviderId): Promise<void> {
  await invoke<null>("credentials", "delete", { provider });
}

export function credentialStore(): Promise<CredentialStoreKind> {
  return invoke<CredentialStoreKind>("credentials", "store");
}

/** A POST to one provider's API host; `path` starts with "/" and may carry a query. */
export interface ProviderRequest {
  provider: AiProviderId;
  path: string;
  headers: Record<string, string>;
  body: string;
}

export interface ProviderAnswer {
  status: number;
  statusText: string;
  body: string;
}

/** Sends the request from the host (it alone reaches the providers) and gives the answer, whatever its status. */
export function providerSend(request: ProviderRequest): Promise<ProviderAnswer> {
  return invoke<ProviderAnswer>("http", "send", { ...request });
}

/** The model id of each provider, a build setting of the host. */
export function providerModels(): Promise<Record<AiProviderId, string>> {
  return invoke<Record<AiProviderId, string>>("http", "models");
}

/** Replaces the spell checker's personal word list (the window's checker never marks these words). */
export async function spellingSetWords(words: readonly string[]): Promise<void> {
  await invoke<null>("spelling", "setWords", { words: [...words] });
}
