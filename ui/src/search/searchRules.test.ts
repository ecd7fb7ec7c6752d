import { describe, expect, it } from "vitest";
import type { SearchHit } from "@/data/stores/search";
import { groupHits, targetOf } from "./searchRules";

const hit = (kind: SearchHit["kind"], id: number, novelId: number | null = 3): SearchHit => ({
  kind,
  id,
  novelId,
  novelTitle: "N",
  title: [{ text: `t${id}`, hit: false }],
  snippet: [],
});

describe("search results", () => {
  it("are grouped in the panel's order of kinds, each group keeping the rank order", () => {
    const groups = groupHits([hit("lexicon", 1), hit("chapters", 2), hit("novels", 3), hit("chapters", 4), hit("timeline_events", 5)]);
    expect(groups.map((g) => [g.label, g.hits.map((h) => h.id)])).toEqual([
      ["Novelas", [3]],
      ["Capítulos", [2, 4]],
      ["Cronología", [5]],
      ["Léxico", [1]],
    ]);
  });

  it.each([
    [hit("novels", 3, 3), "/novelas/editor?id=3"],
    [hit("chapters", 7), "/novelas/editor?id=3&chapter=7&buscar=%22la+espada%22+%26+m%C3%A1s"],
    [hit("notes", 8), "/novelas/editor?id=3&pestana=notas"],
    [hit("lexicon", 9), "/novelas/editor?id=3"],
    [hit("characters", 10), "/personajes?id=10"],
    [hit("magic_systems", 11), "/worldbuilding?novela=3&categoria=magic&ficha=11"],
    [hit("timeline_events", 12), "/worldbuilding?novela=3&categoria=history&ficha=12"],
  ])("%# opens its place: %s", (result, address) => {
    expect(targetOf(result, '"la espada" & más')).toBe(address);
  });
});
