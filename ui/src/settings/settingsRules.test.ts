import { describe, expect, it } from "vitest";
import { aiSettingsOf } from "@/data/stores/aiSettings";
import type { Settings } from "@/data/records";
import { aiChanged, EMPTY_FORM, formOf, profileChanges, tabFromSearch } from "./settingsRules";

describe("settings rules", () => {
  it.each([
    ["?tab=ai", "ai"],
    ["?tab=system", "system"],
    ["?tab=visual&x=1", "visual"],
    ["?tab=nada", "profile"],
    ["", "profile"],
  ])("the query %s opens the %s tab", (search, tab) => {
    expect(tabFromSearch(search)).toBe(tab);
  });

  it("reads the row: socials from their JSON text, the switch only when stored as 1", () => {
    const row: Settings = { id: 1, name: "Ana", alias: "@ana", avatar: null, socials: '{"twitter":"x.com/ana","web":7}', ai_enabled: 1, ai_provider: "gemini", ai_metadata: '{"gemini":"g-key"}' };
    const form = formOf(row, aiSettingsOf(row));
    expect(form).toMatchObject({ name: "Ana", socials: { twitter: "x.com/ana", instagram: "", web: "" }, ai_enabled: true, ai_provider: "gemini" });
    expect(form.keys).toEqual({ openai: "", gemini: "g-key", claude: "" });
    expect(formOf({ ...row, socials: "{broken", ai_enabled: 0 }, aiSettingsOf({ ...row, ai_enabled: 0 })).socials).toEqual(EMPTY_FORM.socials);
    expect(formOf(null, aiSettingsOf(null))).toEqual(EMPTY_FORM);
  });

  it("saves the profile columns and writes keys again only when the AI part changed", () => {
    const loaded = { ...EMPTY_FORM, keys: { openai: "", gemini: "g", claude: "" } };
    expect(profileChanges({ ...loaded, name: "Ana" })).toEqual({ name: "Ana", alias: "", avatar: null, socials: '{"twitter":"","instagram":"","web":""}' });
    expect(aiChanged(loaded, { ...loaded, name: "Ana" })).toBe(false);
    // A Gemini key typed, then the provider switched: both count as a change and both keys travel.
    const edited = { ...loaded, keys: { ...loaded.keys, gemini: "g2" }, ai_provider: "openai" };
    expect(aiChanged(loaded, edited)).toBe(true);
    expect(aiChanged(loaded, { ...loaded, ai_enabled: true })).toBe(true);
  });
});
