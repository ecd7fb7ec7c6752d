// The AI settings: the switch and provider from the settings row, the API keys from the host's credential
// store (keyring or private file), else from `ai_metadata`, where older databases and the browser keep them.
import {
  credentialGet, credentialSet, credentialStore, type AiProviderId, type CredentialStoreKind,
} from "@/host/services";
import { mockStorage } from "../fallback/mockStorage";
import type { Settings } from "../records";
import { safeParse } from "../safeParse";
import { selectRow, Touch, updateAndRead } from "../sql";
import { onStore } from "./seam";

export type { AiProviderId } from "@/host/services";

export const AI_PROVIDER_IDS: readonly AiProviderId[] = ["openai", "gemini", "claude"];

/** One key per provider id; keys of other ids an old `ai_metadata` may hold are kept as read. */
export type AiKeySet = Record<AiProviderId, string> & Record<string, string>;

export interface AiSettings {
  enabled: boolean;
  /** As stored ("openai" when empty); may be an id no provider has. */
  provider: string;
  keys: AiKeySet;
}

/** Where the keys are kept: the host's keyring or private file, or the browser's store without the host. */
export type AiKeyStore = CredentialStoreKind | "browser";

const SETTINGS_ID = 1;

export function emptyKeySet(): AiKeySet {
  return { openai: "", gemini: "", claude: "" };
}

/** The key set an `ai_metadata` value holds: text values only, the three ids always present. */
export function keysFromMetadata(value: unknown): AiKeySet {
  const parsed = safeParse<unknown>(value, {});
  const keys = emptyKeySet();
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return keys;
  for (const [id, key] of Object.entries(parsed)) {
    if (typeof key === "string") keys[id] = key;
  }
  return keys;
}

/** The settings row read as AI settings, with the keys `ai_metadata` holds. */
export function aiSettingsOf(row: Settings | null): AiSettings {
  if (row === null) return { enabled: false, provider: "openai", keys: emptyKeySet() };
  return {
    // The database stores 1; the browser store may hold the settings form's `true`.
    enabled: Number(row.ai_enabled) === 1,
    provider: typeof row.ai_provider === "string" && row.ai_provider !== "" ? row.ai_provider : "openai",
    keys: keysFromMetadata(row.ai_metadata),
  };
}

async function withStoredCredentials(keys: AiKeySet): Promise<AiKeySet> {
  const merged: AiKeySet = { ...keys };
  for (const id of AI_PROVIDER_IDS) {
    const stored = await credentialGet(id);
    if (stored !== "") merged[id] = stored;
  }
  return merged;
}

/**
 * The AI settings as every AI call reads them: enabled, provider and the key set (each provider's key from
 * the credential store when it has one, else from `ai_metadata`). Fails when the credential store fails.
 */
export function getAiSettings(): Promise<AiSettings> {
  return onStore({
    db: async (db) => {
      const settings = aiSettingsOf(await selectRow<Settings>(db, "settings", SETTINGS_ID));
      return { ...settings, keys: await withStoredCredentials(settings.keys) };
    },
    fallback: () => aiSettingsOf(mockStorage.getSettings()),
  });
}

export interface AiSettingsChanges {
  enabled: boolean;
  provider: AiProviderId;
  keys: Record<AiProviderId, string>;
}

/**
 * Saves the AI part of the settings. With the host the three keys go to the credential store (an empty key
 * removes its entry) and only then is `ai_metadata` emptied, so keys an older database held there are moved,
 * never lost. Without the host they stay in the browser's store with the rest of the settings.
 */
export function saveAiSettings(changes: AiSettingsChanges): Promise<void> {
  const fields = { ai_enabled: changes.enabled ? 1 : 0, ai_provider: changes.provider };
  return onStore({
    db: async (db) => {
      for (const id of AI_PROVIDER_IDS) await credentialSet(id, changes.keys[id] ?? "");
      await updateAndRead<Settings>(db, "settings", SETTINGS_ID, { ...fields, ai_metadata: emptyKeySet() }, Touch.UpdatedAt);
    },
    fallback: () => {
      const keys = emptyKeySet();
      for (const id of AI_PROVIDER_IDS) keys[id] = changes.keys[id] ?? "";
      mockStorage.updateSettings({ ...fields, ai_metadata: keys });
    },
  });
}

/** Which store holds the keys, for the settings page to say. */
export function getAiKeyStore(): Promise<AiKeyStore> {
  return onStore<AiKeyStore>({
    db: () => credentialStore(),
    fallback: () => "browser",
  });
}
