import { describe, expect, it } from "vitest";
import { APP_THEMES, getThemeById, themeVariables } from "./themes";

describe("themes", () => {
  it("keeps the picker's order", () => {
    expect(APP_THEMES.map((t) => t.id)).toEqual([
      "inkwarden-azure",
      "midnight-nebula",
      "cyber-bloom",
      "jade-sanctuary",
      "crimson-vanguard",
      "solar-flare",
      "iron-slate",
    ]);
  });

  it.each([
    ["jade-sanctuary", "Jade Sanctuary"],
    ["dark", "Inkwarden Azure"],
    ["", "Inkwarden Azure"],
    [null, "Inkwarden Azure"],
    ["JADE-SANCTUARY", "Inkwarden Azure"],
  ])("id %j gives %s", (id, name) => {
    expect(getThemeById(id).name).toBe(name);
  });

  it("writes the six variables", () => {
    expect(themeVariables(getThemeById("jade-sanctuary"))).toEqual({
      "--brand": "#10b981",
      "--background": "#08100d",
      "--surface-low": "#0e1a15",
      "--text-primary": "#ecfdf5",
      "--glass-border": "rgba(16, 185, 129, 0.15)",
      "--selection": "rgba(16, 185, 129, 0.3)",
    });
  });
});
