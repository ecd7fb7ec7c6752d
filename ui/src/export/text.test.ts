import { describe, expect, it } from "vitest";
import { fixtureRequest } from "./testing/fixtures";
import { novelAsMarkdown, novelAsText } from "./text";

describe("plain text", () => {
  it("writes the whole novel byte for byte", () => {
    expect(novelAsText(fixtureRequest())).toBe(
      "CUENTOS & LEYENDAS  DEL SUR\n\n" +
        "\n\n--- EL NIÑO & LA NOCHE ---\n\n" +
        "¿Qué pasó? ¡Nadie lo sabía! «Año» — dijo el pingüino – sí…\n\nDentro del bloque\n\nSegunda línea" +
        "\n\n--- SÓLO SALTOS ---\n\n" +
        "\n\n--- CAPÍTULO FINAL ---\n\n" +
        "Línea uno\n\nLínea dos\n\nLínea tres",
    );
  });

  it("gives only the title for a novel without chapters", () => {
    expect(novelAsText(fixtureRequest({}, []))).toBe("CUENTOS & LEYENDAS  DEL SUR\n\n");
  });
});

describe("Markdown", () => {
  it("writes the whole novel byte for byte, without escaping", () => {
    expect(novelAsMarkdown(fixtureRequest())).toBe(
      "# Cuentos & Leyendas  del Sur\n\n" +
        "*Una historia «verdadera» — o casi…*\n\n" +
        "\n\n## El niño & la noche\n\n" +
        "¿Qué pasó? ¡Nadie lo sabía! «Año» — dijo el pingüino – sí…\n\nDentro del bloque\n\nSegunda línea" +
        "\n\n## Sólo saltos\n\n" +
        "\n\n## Capítulo final\n\n" +
        "Línea uno\n\nLínea dos\n\nLínea tres",
    );
  });

  it.each([
    ["with a description", "Breve", "# T\n\n*Breve*\n\n"],
    ["without a description", null, "# T\n\n"],
    ["with an empty description", "", "# T\n\n"],
  ])("a novel without chapters %s", (_, description, expected) => {
    expect(novelAsMarkdown(fixtureRequest({ title: "T", description }, []))).toBe(expected);
  });
});
