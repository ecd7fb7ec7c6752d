import { beforeEach, describe, expect, it } from "vitest";
import { fallbackStorage } from "../fallback/storage";
import { mockStorage } from "../fallback/mockStorage";
import { getAiKeyStore, getAiSettings, saveAiSettings } from "./aiSettings";

beforeEach(() => fallbackStorage().clear());

describe("AI settings without the host (browser store)", () => {
  it("start switched off, on OpenAI, with no keys", async () => {
    expect(await getAiSettings()).toEqual({ enabled: false, provider: "openai", keys: { openai: "", gemini: "", claude: "" } });
  });

  it("keep the keys with the settings and read them back, other settings untouched", async () => {
    mockStorage.updateSettings({ name: "Tomasina" });
    await saveAiSettings({ enabled: true, provider: "gemini", keys: { openai: "sk-1", gemini: "g-2", claude: "" } });
    expect(await getAiSettings()).toEqual({ enabled: true, provider: "gemini", keys: { openai: "sk-1", gemini: "g-2", claude: "" } });
    expect(mockStorage.getSettings().name).toBe("Tomasina");
    expect(await getAiKeyStore()).toBe("browser");
  });
});
