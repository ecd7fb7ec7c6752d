// A creature's metadata: each group taken whole from what is stored, else its default. A behaviour
// stored as one text counts as a list of that one behaviour.
import { isObject, wholeGroup, type Obj } from "../../shared";

export interface Biology {
  size?: string;
  lifespan?: string;
  reproduction?: string;
  physical_traits?: string;
  social_structure?: string;
}

export interface Ecology {
  habitat?: string;
  diet?: string;
  role?: string;
  predators?: string;
  domestication?: string[];
  locations?: Array<number | string>;
  habitat_notes?: string;
}

export interface Abilities {
  powers?: string;
  weaknesses?: string;
  danger_level?: string;
  threat_score?: number;
}

export interface BestiaryMetadata extends Obj {
  biology: Biology;
  ecology: Ecology;
  abilities: Abilities;
  lore: { origin?: string; products?: string; sightings?: string };
  notes?: string;
}

function withBehaviourList(ecology: Ecology): Ecology {
  const stored: unknown = ecology.domestication;
  if (typeof stored === "string") return { ...ecology, domestication: [stored] };
  return ecology;
}

export function readBestiaryMetadata(stored: Obj): BestiaryMetadata {
  const ecology = wholeGroup<Ecology>(stored.ecology, { habitat: "", diet: "", role: "", predators: "", domestication: ["Salvaje"], locations: [] });
  return {
    ...stored,
    biology: wholeGroup<Biology>(stored.biology, { size: "", lifespan: "", reproduction: "", physical_traits: "", social_structure: "Solitario" }),
    ecology: isObject(ecology) ? withBehaviourList(ecology) : ecology,
    abilities: wholeGroup<Abilities>(stored.abilities, { powers: "", weaknesses: "", danger_level: "Bajo", threat_score: 1 }),
    lore: wholeGroup(stored.lore, { origin: "", products: "", sightings: "" }),
  };
}
