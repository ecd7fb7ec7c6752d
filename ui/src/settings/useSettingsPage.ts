// The settings page's data: the form read once, its edits, saving and the page's message box.
import { useCallback, useEffect, useRef, useState } from "react";
import { saveUserAvatar } from "@/data/pictures/pictureStore";
import { getAiKeyStore, getAiSettings, saveAiSettings, aiSettingsOf, type AiKeyStore } from "@/data/stores/aiSettings";
import { getSettings, updateSettings } from "@/data/stores/settings";
import { isHost } from "@/host/services";
import type { MessageKind } from "@/frame/kindLook";
import {
  aiChanged, formOf, MESSAGE_MS, profileChanges, providerOf, SAVE_RELOAD_MS, SETTINGS_TEXT, type SettingsForm,
} from "./settingsRules";

export interface SettingsMessage {
  kind: Extract<MessageKind, "success" | "error">;
  text: string;
}

export type SettingsLoad =
  | { state: "loading" }
  | { state: "ready"; loaded: SettingsForm; hasRow: boolean; keyStore: AiKeyStore | null };

/** A full reload, so that every page reads the saved values (replaceable in tests). */
export const reloader = { reload: () => window.location.reload() };

function readDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("cannot read the file"));
    reader.readAsDataURL(file);
  });
}

export function useSettingsPage() {
  const [load, setLoad] = useState<SettingsLoad>({ state: "loading" });
  const [form, setForm] = useState<SettingsForm | null>(null);
  const [message, setMessage] = useState<SettingsMessage | null>(null);
  const [busy, setBusy] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    let alive = true;
    void (async () => {
      const row = await getSettings().catch((error: unknown) => {
        console.error("Error loading settings:", error);
        return null;
      });
      // Keys that cannot be read leave the fields empty; the rest of the page still works.
      const ai = await getAiSettings().catch((error: unknown) => {
        console.error("Error loading AI settings:", error);
        return aiSettingsOf(row);
      });
      const keyStore = await getAiKeyStore().catch(() => null);
      if (!alive) return;
      const loaded = formOf(row, ai);
      setLoad({ state: "ready", loaded, hasRow: row !== null, keyStore });
      setForm(loaded);
    })();
    return () => {
      alive = false;
    };
  }, []);

  useEffect(() => () => {
    if (timer.current !== null) clearTimeout(timer.current);
  }, []);

  const showMessage = useCallback((kind: SettingsMessage["kind"], text: string) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setMessage({ kind, text });
    timer.current = setTimeout(() => setMessage(null), MESSAGE_MS);
  }, []);

  const closeMessage = useCallback(() => setMessage(null), []);

  const edit = useCallback((change: Partial<SettingsForm>) => setForm((current) => (current === null ? current : { ...current, ...change })), []);

  const changeAvatar = useCallback(
    async (file: File) => {
      try {
        const dataUrl = await readDataUrl(file);
        const avatar = isHost() ? await saveUserAvatar(dataUrl) : dataUrl;
        edit({ avatar });
        showMessage("success", SETTINGS_TEXT.avatarChanged);
      } catch (error) {
        console.error("Avatar error:", error);
        showMessage("error", SETTINGS_TEXT.avatarFailed);
      }
    },
    [edit, showMessage],
  );

  const save = useCallback(async () => {
    if (form === null || load.state !== "ready") return;
    setBusy(true);
    try {
      // With no settings row there is nothing to update: the save changes no row.
      if (load.hasRow) await updateSettings(profileChanges(form));
      if (aiChanged(load.loaded, form)) {
        await saveAiSettings({ enabled: form.ai_enabled, provider: providerOf(form), keys: form.keys });
      }
      showMessage("success", SETTINGS_TEXT.saved);
      setTimeout(() => reloader.reload(), SAVE_RELOAD_MS);
    } catch (error) {
      // A failed save has no message of its own; the spinner stays until the page is left or reloaded.
      console.error("Error saving settings:", error);
    }
  }, [form, load, showMessage]);

  return { load, form, edit, save, busy, setBusy, message, showMessage, closeMessage, changeAvatar };
}
