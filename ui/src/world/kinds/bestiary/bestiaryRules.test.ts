import { describe, expect, it } from "vitest";
import { bestiaryInstructions } from "./kind";
import { habitatOf, isFlora, riskOf, threatLook, threatOf, toggledBehaviour } from "./bestiaryRules";

const row = (metadata: unknown, habitat: string | null = null) => ({ metadata: JSON.stringify(metadata), habitat });

describe("bestiary", () => {
  it.each([
    ["Planta / Flora", true],
    ["Criatura", false],
    ["Fiera / Animal", false],
    [null, false],
  ])("species type %j draws a leaf: %s", (type, leaf) => {
    expect(isFlora(type)).toBe(leaf);
  });

  it.each([
    { threat: 29, band: "#10b981", number: "#34d399", glow: false, pulse: false },
    { threat: 30, band: "#f59e0b", number: "#fbbf24", glow: false, pulse: false },
    { threat: 81, band: "#ef4444", number: "#f87171", glow: false, pulse: true },
    { threat: 84, band: "#ef4444", number: "#f87171", glow: false, pulse: true },
    { threat: 85, band: "#ff0000", number: "#ff0000", glow: true, pulse: true },
  ])("a threat of $threat", ({ threat, ...look }) => {
    expect(threatLook(threat)).toEqual(look);
  });

  it.each([
    { what: "a missing threat", abilities: {}, threat: 1 },
    { what: "a fraction", abilities: { threat_score: 42.6 }, threat: 43 },
    { what: "beyond the scale", abilities: { threat_score: 400 }, threat: 100 },
  ])("reads $what", ({ abilities, threat }) => {
    expect(threatOf(abilities)).toBe(threat);
  });

  it.each([
    { what: "the threat on the meter's scale", metadata: { abilities: { threat_score: 85 } }, risk: { level: 9, label: "Extremo", tone: "red" } },
    { what: "a low threat", metadata: { abilities: { threat_score: 1 } }, risk: { level: 1, label: "Bajo", tone: "green" } },
    { what: "a middle threat", metadata: { abilities: { threat_score: 40 } }, risk: { level: 4, label: "Medio", tone: "yellow" } },
    { what: "an older entry's danger level", metadata: { abilities: { danger_level: "Alto" } }, risk: { level: 7, label: "Alto", tone: "yellow" } },
    { what: "an older lethal entry", metadata: { abilities: { danger_level: "Letal" } }, risk: { level: 10, label: "Letal", tone: "red" } },
    { what: "nothing stored", metadata: {}, risk: { level: 2, label: "Bajo", tone: "green" } },
  ])("card risk: $what", ({ metadata, risk }) => {
    expect(riskOf(row(metadata))).toEqual(risk);
  });

  it.each([
    { what: "the sheet's habitat description", metadata: { ecology: { habitat_notes: "Volcanes" } }, habitat: "Bosque", line: "Volcanes" },
    { what: "the column of an older row", metadata: {}, habitat: "Bosque", line: "Bosque" },
    { what: "neither", metadata: { ecology: { habitat_notes: "" } }, habitat: null, line: "Hábitat Desconocido" },
  ])("habitat line: $what", ({ metadata, habitat, line }) => {
    expect(habitatOf(row(metadata, habitat))).toBe(line);
  });

  it("toggles behaviours, and the last one leaves an empty list", () => {
    expect(toggledBehaviour(["Hostil"], "Salvaje")).toEqual(["Hostil", "Salvaje"]);
    expect(toggledBehaviour(["Hostil"], "Hostil")).toEqual([]);
  });

  it("writes its prompt around the data, every line after the first indented by twelve spaces", () => {
    const prompt = bestiaryInstructions({ name: "Grifo" }).split("\n");
    expect(prompt[0]).toBe("Eres un xenobiólogo y experto en diseño de criaturas fantásticas. Analiza esta especie:");
    expect(prompt[1]).toBe("            ");
    expect(prompt[2]).toBe("            DATOS DE LA CRIATURA:");
    expect(prompt.slice(3, 6)).toEqual(["            {", '  "name": "Grifo"', "}"]);
    expect(prompt.at(-4)).toBe('              "feedback": "Resumen general de tu impresión...",');
    expect(prompt.at(-1)).toBe("            }");
  });
});
