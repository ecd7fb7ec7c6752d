import { describe, expect, it, vi } from "vitest";
import { AI_PROMPTS } from "@/ai";
import type { Character } from "@/data/records";
import { canAnalyseStyle, canSummarise, plainTextOf, sceneCharacters, STYLE_TOOLS, toolPrompt, type ToolContext } from "./aiAidsRules";

describe("the plain text check", () => {
  it.each([
    ["<p>Hola <strong>mundo</strong></p>", "Hola mundo"],
    ["  <p> a </p>\n", "a"],
    ["texto <sin cierre", "texto"],
    ["a > b <br/>c", "a > b c"],
    ["", ""],
  ])("%j reads as %j", (html, text) => {
    expect(plainTextOf(html)).toBe(text);
  });

  it("lets the style tools analyse 40 characters but not the summary", () => {
    const forty = `<p>${"a".repeat(20)}</p><p>${"b".repeat(20)}</p>`;
    expect(plainTextOf(forty)).toHaveLength(40);
    expect([canAnalyseStyle(forty), canSummarise(forty)]).toEqual([true, false]);
    expect(canSummarise(`<p>${"c".repeat(50)}</p>`)).toBe(true);
    expect(canAnalyseStyle("<p>corto</p><p>   </p>")).toBe(false);
  });
});

const character = (id: number, name: string, extra: Partial<Character> = {}): Character => ({ id, name, novel_id: 1, ...extra });

const CAST: Character[] = [
  character(7, "Ilse Varga", {
    biography: "Piloto de la flota.",
    metadata: JSON.stringify({ vitals: { nicknames: "La Halcón, Ilsi", rank: "Capitana" }, tags: ["piloto"] }),
  }),
  character(3, "Bruno"),
  character(9, "Ona", { biography: "", metadata: JSON.stringify({ vitals: { nicknames: "", rank: "Cabo" } }) }),
];

describe("the tools' context blocks", () => {
  const context = (inScene: number[], extra: Partial<ToolContext> = {}): ToolContext => ({
    scene: sceneCharacters(CAST, inScene),
    objective: "",
    lexiconWords: [],
    ...extra,
  });

  it("lists the scene in cast order, only characters of the cast", () => {
    expect(sceneCharacters(CAST, [9, 42, 7]).map((c) => c.name)).toEqual(["Ilse Varga", "Ona"]);
  });

  it.each<[string, "lore" | "next" | "spellcheck", ToolContext, string]>([
    [
      "lore: one block per character, separated by a rule",
      "lore",
      context([3, 7, 9]),
      "\n\nINFORMACIÓN DE CONTEXTO (LORE):\n" +
        "PERSONAJE: Ilse Varga (Apodos: La Halcón, Ilsi) [RANGO: Capitana]\n" +
        "BIO: Piloto de la flota.\n" +
        'NOTAS: {"vitals":{"nicknames":"La Halcón, Ilsi","rank":"Capitana"},"tags":["piloto"]}' +
        "\n\n---\n\n" +
        "PERSONAJE: Bruno\nBIO: null\nNOTAS: {}" +
        "\n\n---\n\n" +
        'PERSONAJE: Ona [RANGO: Cabo]\nBIO: \nNOTAS: {"vitals":{"nicknames":"","rank":"Cabo"}}',
    ],
    ["lore: an empty scene leaves the block empty", "lore", context([42]), "\n\nINFORMACIÓN DE CONTEXTO (LORE):\n"],
    [
      "next: objective and scene",
      "next",
      context([7, 3, 9], { objective: "Robar el mapa" }),
      "\n\nOBJETIVO DE LA ESCENA: Robar el mapa\nPERSONAJES EN ESCENA: Capitana Ilse Varga (La Halcón, Ilsi), Bruno, Cabo Ona",
    ],
    ["next: nothing set", "next", context([], { objective: null }), "\n\nOBJETIVO DE LA ESCENA: Sin objetivo definido\nPERSONAJES EN ESCENA: "],
    [
      "spellcheck: the lexicon words",
      "spellcheck",
      context([], { lexiconWords: ["dracma", "Falken"] }),
      "\n\nPALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): dracma, Falken",
    ],
    ["spellcheck: an empty lexicon", "spellcheck", context([]), "\n\nPALABRAS DEL LEXICÓN (IGNORAR COMO ERRORES): "],
  ])("%s", (_, tool, toolContext, block) => {
    const prompt = AI_PROMPTS[STYLE_TOOLS.find((entry) => entry.id === tool)?.prompt ?? "LORE_CHECK"];
    expect(toolPrompt(tool, toolContext)).toBe(prompt + block);
  });

  it("sends the bare prompt for the other tools, and reads unreadable metadata as empty", () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const broken = sceneCharacters([character(1, "Rota", { metadata: "{no json" })], [1]);
    expect(broken[0]?.metadata).toEqual({});
    for (const tool of STYLE_TOOLS.filter((entry) => !["lore", "next", "spellcheck"].includes(entry.id))) {
      expect(toolPrompt(tool.id, { scene: broken, objective: "x", lexiconWords: ["y"] })).toBe(AI_PROMPTS[tool.prompt]);
    }
  });
});
