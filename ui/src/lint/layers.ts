// Imports only go down the layers: pages (src/app, src/routes) → domain modules (novels, characters, world,
// …) → frame → storage seam (src/data) → host client (src/host). A domain reaches another domain only
// through that domain's entry (its index.ts), never its internals. Only the storage seam and the host
// client itself talk to the bridge or run database operations.
import { dirname, join, normalize, relative } from "node:path";

export interface SourceFile {
  /** Path relative to ui/src, with "/" separators, e.g. "novels/LibraryPage.tsx". */
  path: string;
  source: string;
}

export interface ImportStatement {
  specifier: string;
  /** Names imported by `{ a, b as c }` (the exported names), "*" for a namespace import, empty otherwise. */
  names: string[];
}

const DATABASE_OPERATIONS = new Set([
  "dbLoad", "dbExecute", "dbSelect", "dbTransaction",
  "backupCreate", "backupRestore", "backupRestoreSaved", "backupDaily", "backupList",
]);
// API keys are read and written only by the storage seam; only the AI module talks to the providers.
const CREDENTIAL_OPERATIONS = new Set(["credentialGet", "credentialSet", "credentialDelete", "credentialStore"]);
const PROVIDER_OPERATIONS = new Set(["providerSend", "providerModels"]);

const IMPORT_PATTERN =
  /(?:^|[;\n}])\s*(?:import|export)\s+(?:type\s+)?([^;"']*?)\s*from\s*["']([^"']+)["']|(?:^|[;\n}])\s*import\s*["']([^"']+)["']|\bimport\(\s*["']([^"']+)["']\s*\)/g;

function importedNames(clause: string): string[] {
  if (/\*\s+as\s+\w+/.test(clause) || clause.trim() === "*") return ["*"];
  const braces = /\{([\s\S]*)\}/.exec(clause);
  if (braces === null) return [];
  return (braces[1] ?? "")
    .split(",")
    .map((part) => part.trim().replace(/^type\s+/, "").split(/\s+as\s+/)[0]?.trim() ?? "")
    .filter((name) => name !== "");
}

export function findImports(source: string): ImportStatement[] {
  const withoutComments = source.replace(/\/\*[\s\S]*?\*\//g, "").replace(/^\s*\/\/.*$/gm, "");
  const found: ImportStatement[] = [];
  for (const m of withoutComments.matchAll(IMPORT_PATTERN)) {
    if (m[2] !== undefined) found.push({ specifier: m[2], names: importedNames(m[1] ?? "") });
    else if (m[3] !== undefined) found.push({ specifier: m[3], names: [] });
    else if (m[4] !== undefined) found.push({ specifier: m[4], names: ["*"] });
  }
  return found;
}

/** The imported module as a path relative to ui/src without extension, or null for a package. */
export function resolveInSrc(fromPath: string, specifier: string): string | null {
  let target: string;
  if (specifier.startsWith("@/")) target = specifier.slice(2);
  else if (specifier.startsWith(".")) target = relative(".", join(dirname(fromPath), specifier));
  else return null;
  return normalize(target)
    .split("\\")
    .join("/")
    .replace(/\.(tsx?|jsx?)$/, "")
    .replace(/\/index$/, "");
}

function layerOf(path: string): string {
  return path.split("/")[0] ?? "";
}

const NOT_DOMAINS = new Set(["host", "data", "frame", "app", "routes", "lint"]);
const PAGES = new Set(["app", "routes"]);

/** A subsystem folder: any top-level folder of src that is not a shared layer, a page layer or tooling. */
function isDomain(layer: string): boolean {
  return layer !== "" && !layer.includes(".") && !NOT_DOMAINS.has(layer);
}

/** The kind folder of a path under world/kinds ("locations"), or null. */
function encyclopediaKind(path: string): string | null {
  return /^world\/kinds\/([^/]+)\//.exec(path)?.[1] ?? null;
}

export function findLayerViolations(files: readonly SourceFile[]): string[] {
  const violations: string[] = [];
  for (const file of files) {
    const layer = layerOf(file.path);
    for (const { specifier, names } of findImports(file.source)) {
      const target = resolveInSrc(file.path, specifier);
      if (target === null) continue;
      const where = `${file.path} imports ${specifier}`;
      if (layer === "host" && layerOf(target) !== "host") {
        violations.push(`${where}: the host client depends on nothing above it`);
      }
      if (layer === "data" && layerOf(target) !== "data" && layerOf(target) !== "host") {
        violations.push(`${where}: the storage seam depends only on the host client`);
      }
      const targetLayer = layerOf(target);
      if (layer === "frame" && targetLayer !== "frame" && targetLayer !== "data" && targetLayer !== "host") {
        violations.push(`${where}: the frame depends only on the storage seam and the host client`);
      }
      if (isDomain(layer) && PAGES.has(targetLayer)) {
        violations.push(`${where}: subsystems do not depend on pages`);
      }
      if (isDomain(layer) && isDomain(targetLayer) && targetLayer !== layer && target !== targetLayer) {
        violations.push(`${where}: reach another subsystem through its entry (@/${targetLayer}), not its internals`);
      }
      const ownKind = encyclopediaKind(file.path);
      const targetKind = encyclopediaKind(`${target}/`);
      if (ownKind !== null && targetKind !== null && targetKind !== ownKind) {
        violations.push(`${where}: an encyclopedia kind builds on world/shared, never on another kind`);
      }
      if (file.path.startsWith("world/shared/") && (targetKind !== null || target === "world/kinds")) {
        violations.push(`${where}: the shared encyclopedia pieces know no kind`);
      }
      if (target === "host/bridge" && layer !== "host" && layer !== "data") {
        violations.push(`${where}: use @/host/services, not the bridge`);
      }
      if (target === "host/services" && layer !== "host" && layer !== "data") {
        const dbNames = names.filter((n) => n === "*" || DATABASE_OPERATIONS.has(n));
        if (dbNames.length > 0) {
          violations.push(`${where} (${dbNames.join(", ")}): database access goes through @/data`);
        }
        const keyNames = names.filter((n) => n === "*" || CREDENTIAL_OPERATIONS.has(n));
        if (keyNames.length > 0) {
          violations.push(`${where} (${keyNames.join(", ")}): API keys go through @/data/stores/aiSettings`);
        }
      }
      if (target === "host/services" && layer !== "host" && layer !== "ai") {
        const sendNames = names.filter((n) => PROVIDER_OPERATIONS.has(n));
        if (sendNames.length > 0) violations.push(`${where} (${sendNames.join(", ")}): AI services are reached through @/ai`);
      }
    }
  }
  return violations;
}
