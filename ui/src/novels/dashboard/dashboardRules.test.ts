import { describe, expect, it, vi } from "vitest";
import { chartDays, firstCategory, pickSuggestion, progressPercent, suggestionCandidates, wordsTodayCaption } from "./dashboardRules";

describe("writing suggestion", () => {
  it.each([
    [
      "two characters and a location",
      ["Elena", "Bruno"],
      ["Puerto Gris"],
      ["¿Qué pasaría si Elena y Bruno se encontraran en secreto?", 'La ubicación "Puerto Gris" tiene secretos por descubrir. ¿Podrías detallar su historia?', "¿Cuál es el mayor miedo de Elena? Explóralo en una escena retrospectiva."],
    ],
    [
      "one character, no location",
      ["Elena"],
      [],
      ["Es un buen momento para escribir un monólogo interior de Elena.", "Tu mundo necesita más lugares memorables. ¿Por qué no creas uno nuevo hoy?", "¿Cuál es el mayor miedo de Elena? Explóralo en una escena retrospectiva."],
    ],
    [
      "nobody",
      [],
      [],
      ["Es un buen momento para escribir un monólogo interior de tu protagonista.", "Tu mundo necesita más lugares memorables. ¿Por qué no creas uno nuevo hoy?", "Tus personajes necesitan más profundidad. Define sus miedos y deseos."],
    ],
  ])("with %s", (_case, characters, locations, texts) => {
    const candidates = suggestionCandidates(7, characters, locations);
    expect(candidates.map((c) => c.text)).toEqual(texts);
    expect(candidates.map((c) => [c.title, c.action, c.href])).toEqual([
      ["Escena Sugerida", "Ir al Editor", "/novelas/editor?id=7"],
      ["Expansión de Mundo", "Ir a Worldbuilding", "/worldbuilding?novelId=7"],
      ["Desarrollo de Personaje", "Ver Personajes", "/personajes"],
    ]);
  });

  it("picks each candidate for its third of the random range, and none without candidates", () => {
    const candidates = suggestionCandidates(1, [], []);
    expect([0, 0.34, 0.99].map((r) => pickSuggestion(candidates, () => r)?.kind)).toEqual(["scene", "lore", "character"]);
    expect(pickSuggestion([])).toBeNull();
  });
});

describe("totals and progress", () => {
  it.each([
    [0, "+0 hoy"],
    [850, "+850 hoy"],
    [1000, "+1k hoy"],
    [1200, "+1.2k hoy"],
    [12_399, "+12.3k hoy"],
  ])("%i words today read %s", (words, caption) => {
    expect(wordsTodayCaption(words)).toBe(caption);
  });

  it("fills the bar to the share of the goal, never beyond", () => {
    expect(progressPercent(500, 1000)).toBe(50);
    expect(progressPercent(1500, 1000)).toBe(100);
    expect(progressPercent(10, 0)).toBe(0);
  });

  it.each([
    ['["Fantasía","Drama"]', "Fantasía"],
    [["Misterio"], "Misterio"],
    ["[]", null],
    [null, "General"],
    ["{roto", "General"],
  ])("categories %j show %j", (categories, shown) => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(firstCategory(categories)).toBe(shown);
  });
});

describe("the 30-day chart", () => {
  it("gives every day oldest first, with the recorded words and goals and the goal carried over empty days", () => {
    const days = chartDays(
      [
        { date: "2025-01-01", words_count: 99, goal: 400 },
        { date: "2025-01-29", words_count: 300, goal: 500 },
        { date: "2025-01-31", words_count: 1200, goal: 800 },
      ],
      "2025-01-31",
      1000,
    );
    expect(days).toHaveLength(30);
    expect(days[0]).toEqual({ date: "2025-01-02", label: "2", words: 0, goal: 400 });
    expect(days.slice(-3)).toEqual([
      { date: "2025-01-29", label: "29", words: 300, goal: 500 },
      { date: "2025-01-30", label: "30", words: 0, goal: 500 },
      { date: "2025-01-31", label: "31", words: 1200, goal: 800 },
    ]);
  });

  it("crosses month ends and uses the current goal before any record", () => {
    const days = chartDays([], "2025-03-01", 750, 3);
    expect(days.map((d) => [d.date, d.goal])).toEqual([
      ["2025-02-27", 750],
      ["2025-02-28", 750],
      ["2025-03-01", 750],
    ]);
  });
});
