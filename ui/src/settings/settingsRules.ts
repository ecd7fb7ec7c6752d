// The settings page's rules: tabs, the form read from and written to the settings row, and its texts.
import type { AiKeyStore, AiProviderId, AiSettings } from "@/data/stores/aiSettings";
import type { Settings } from "@/data/records";
import { safeParse } from "@/data/safeParse";

export type SettingsTab = "profile" | "system" | "ai" | "visual";

export const SETTINGS_TABS: readonly { id: SettingsTab; label: string }[] = [
  { id: "profile", label: "Perfil" },
  { id: "system", label: "Sistema y Datos" },
  { id: "ai", label: "Laboratorio IA" },
  { id: "visual", label: "Aspecto Visual" },
];

/** The tab a `?tab=` query names; the profile for anything else. */
export function tabFromSearch(search: string): SettingsTab {
  const wanted = new URLSearchParams(search).get("tab");
  return SETTINGS_TABS.find((tab) => tab.id === wanted)?.id ?? "profile";
}

export const AI_PROVIDERS: readonly { id: AiProviderId; label: string }[] = [
  { id: "openai", label: "ChatGPT (OpenAI)" },
  { id: "gemini", label: "Gemini (Google)" },
  { id: "claude", label: "Claude (Anthropic)" },
];

export interface Socials {
  twitter: string;
  instagram: string;
  web: string;
}

/** The page's working copy of the settings row. */
export interface SettingsForm {
  name: string;
  alias: string;
  avatar: string | null;
  socials: Socials;
  ai_enabled: boolean;
  ai_provider: string;
  keys: Record<AiProviderId, string>;
}

export const EMPTY_FORM: SettingsForm = {
  name: "",
  alias: "",
  avatar: null,
  socials: { twitter: "", instagram: "", web: "" },
  ai_enabled: false,
  ai_provider: "openai",
  keys: { openai: "", gemini: "", claude: "" },
};

function socialsOf(value: unknown): Socials {
  const parsed = safeParse<unknown>(value, {});
  const socials = { ...EMPTY_FORM.socials };
  if (typeof parsed !== "object" || parsed === null || Array.isArray(parsed)) return socials;
  for (const key of ["twitter", "instagram", "web"] as const) {
    const text = (parsed as Record<string, unknown>)[key];
    if (typeof text === "string") socials[key] = text;
  }
  return socials;
}

/** The form from the stored row and AI settings; the starting values where there is no row. */
export function formOf(row: Settings | null, ai: AiSettings): SettingsForm {
  if (row === null) return { ...EMPTY_FORM, socials: { ...EMPTY_FORM.socials }, keys: { ...EMPTY_FORM.keys } };
  return {
    name: row.name ?? "",
    alias: row.alias ?? "",
    avatar: row.avatar ?? null,
    socials: socialsOf(row.socials),
    ai_enabled: ai.enabled,
    ai_provider: ai.provider,
    keys: { openai: ai.keys.openai, gemini: ai.keys.gemini, claude: ai.keys.claude },
  };
}

/** The profile columns a save writes. */
export function profileChanges(form: SettingsForm): Partial<Settings> {
  return { name: form.name, alias: form.alias, avatar: form.avatar, socials: JSON.stringify(form.socials) };
}

export function providerOf(form: SettingsForm): AiProviderId {
  return AI_PROVIDERS.find((p) => p.id === form.ai_provider)?.id ?? "openai";
}

/** Whether the AI part differs from what was loaded: only then are the keys written again. */
export function aiChanged(loaded: SettingsForm, form: SettingsForm): boolean {
  return (
    loaded.ai_enabled !== form.ai_enabled ||
    loaded.ai_provider !== form.ai_provider ||
    AI_PROVIDERS.some(({ id }) => loaded.keys[id] !== form.keys[id])
  );
}

export const SETTINGS_TEXT = {
  saved: "Perfil actualizado correctamente. Recargando...",
  avatarChanged: "Miniatura de avatar actualizada (Pulsa guardar para confirmar)",
  avatarFailed: "Error al procesar imagen",
  backupSaved: "Copia de seguridad guardada en Descargas",
  backupFailed: "No se pudo generar el respaldo. Revisa la consola.",
  backupError: "Error inesperado al crear respaldo",
  restored: "Backup restaurado. Recargando sistema...",
  restoreFailed: "Error al restaurar. Archivo inválido.",
} as const;

/** Where the keys live, said plainly on the AI tab. */
export function keyStoreNote(store: AiKeyStore | null): string {
  switch (store) {
    case "keyring":
      return "Las llaves se guardan en el llavero del sistema, nunca en la base de datos ni en las copias de seguridad.";
    case "file":
      return "No hay llavero del sistema disponible: las llaves se guardan en un archivo privado de la carpeta de configuración de Inkwarden, nunca en la base de datos ni en las copias de seguridad.";
    case "browser":
      return "Sin el programa de escritorio, las llaves se guardan en el almacenamiento de este navegador.";
    default:
      return "No se pudo consultar dónde se guardan las llaves.";
  }
}

export const SAVE_RELOAD_MS = 1500;
export const RESTORE_RELOAD_MS = 2000;
export const MESSAGE_MS = 5000;
