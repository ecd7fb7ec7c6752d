import { expect, it } from "vitest";
import { diagnosisPrompt } from "./diagnosisRules";

it("builds the diagnosis prompt byte for byte", () => {
  const prompt = diagnosisPrompt(
    [
      { id: 3, title: "Prólogo", summary: "Llega \"la\" tormenta", characters: "[7]" },
      { id: 4, title: "Capítulo 2", summary: null, characters: "" },
    ],
    [{ source: "3", target: "note-1", label: "" }],
  );
  expect(prompt).toBe(
    "Actúa como un analista literario experto. Analiza el siguiente mapa de trama:\n" +
      '            {"chapters":[{"id":3,"title":"Prólogo","summary":"Llega \\"la\\" tormenta","characters":[7]},' +
      '{"id":4,"title":"Capítulo 2","summary":null,"characters":[]}],"connections":[{"from":"3","to":"note-1","label":""}]}\n' +
      "            \n" +
      "            Busca agujeros de guion, inconsistencias en personajes o tramas que mueren sin resolución. \n" +
      "            Responde brevemente con 3 puntos clave (Usa emojis).",
  );
});
