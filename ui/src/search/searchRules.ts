// What the search panel shows and where each result leads, as plain rules.
import type { SearchHit, SearchKind } from "@/data/stores/search";

export interface ResultGroup {
  kind: SearchKind;
  label: string;
  hits: SearchHit[];
}

// The order and names of the groups; a Record, so a new kind cannot be left without one.
const GROUPS: Record<SearchKind, { order: number; label: string }> = {
  novels: { order: 0, label: "Novelas" },
  chapters: { order: 1, label: "Capítulos" },
  characters: { order: 2, label: "Personajes" },
  locations: { order: 3, label: "Ubicaciones" },
  items: { order: 4, label: "Objetos y artefactos" },
  factions: { order: 5, label: "Organizaciones" },
  magic_systems: { order: 6, label: "Sistemas de magia" },
  cultures: { order: 7, label: "Culturas y religiones" },
  bestiary_flora: { order: 8, label: "Bestiario y flora" },
  timeline_events: { order: 9, label: "Cronología" },
  notes: { order: 10, label: "Notas" },
  lexicon: { order: 11, label: "Léxico" },
};

/** The results grouped by kind in the panel's order, each group in the order given (best first). */
export function groupHits(hits: readonly SearchHit[]): ResultGroup[] {
  const groups = new Map<SearchKind, SearchHit[]>();
  for (const hit of hits) groups.set(hit.kind, [...(groups.get(hit.kind) ?? []), hit]);
  return [...groups.entries()]
    .sort(([a], [b]) => GROUPS[a].order - GROUPS[b].order)
    .map(([kind, list]) => ({ kind, label: GROUPS[kind].label, hits: list }));
}

/** The results in the order the panel lists them, for moving with the arrow keys. */
export function orderedHits(groups: readonly ResultGroup[]): SearchHit[] {
  return groups.flatMap((group) => group.hits);
}

// The world encyclopedia's category for each kind it holds.
const WORLD_CATEGORY: Partial<Record<SearchKind, string>> = {
  locations: "locations",
  items: "items",
  factions: "factions",
  magic_systems: "magic",
  cultures: "cultures",
  bestiary_flora: "bestiary",
  timeline_events: "history",
};

/** The address that opens a result's place; `typed` goes with a chapter so the editor selects the match. */
export function targetOf(hit: SearchHit, typed: string): string {
  const params = new URLSearchParams();
  const novel = hit.novelId === null ? "" : String(hit.novelId);
  switch (hit.kind) {
    case "novels":
      params.set("id", String(hit.id));
      return `/novelas/editor?${params}`;
    case "chapters":
      params.set("id", novel);
      params.set("chapter", String(hit.id));
      params.set("buscar", typed);
      return `/novelas/editor?${params}`;
    case "notes":
      params.set("id", novel);
      params.set("pestana", "notas");
      return `/novelas/editor?${params}`;
    case "lexicon":
      params.set("id", novel);
      return `/novelas/editor?${params}`;
    case "characters":
      params.set("id", String(hit.id));
      return `/personajes?${params}`;
    default:
      params.set("novela", novel);
      params.set("categoria", WORLD_CATEGORY[hit.kind] ?? "");
      params.set("ficha", String(hit.id));
      return `/worldbuilding?${params}`;
  }
}

export const NO_RESULTS = (typed: string) => `Sin resultados para «${typed.trim()}»`;
export const SEARCH_FAILED = "No se pudo buscar. Inténtalo de nuevo.";
export const SEARCHING = "Buscando…";
