// A culture's metadata: each group taken whole from what is stored, else its default (all texts empty).
import { wholeGroup, type Obj } from "../../shared";

export interface CultureMetadata extends Obj {
  identity: { language?: string; social_structure?: string; clothing?: string; diet?: string; taboos?: string };
  beliefs: { gods_entities?: string; afterlife?: string; morals_vices?: string; laws?: string; external_perception?: string; practiced_magic?: Array<number | string> };
  traditions: { festivals?: string; rites_of_passage?: string; symbols?: string };
  lore: { origins?: string; territories?: string; notable_figures?: string; homeland_id?: number | null };
  notes?: string;
}

export function readCultureMetadata(stored: Obj): CultureMetadata {
  return {
    ...stored,
    identity: wholeGroup(stored.identity, { language: "", social_structure: "", clothing: "", diet: "", taboos: "" }),
    beliefs: wholeGroup(stored.beliefs, { gods_entities: "", afterlife: "", morals_vices: "", laws: "", external_perception: "" }),
    traditions: wholeGroup(stored.traditions, { festivals: "", rites_of_passage: "", symbols: "" }),
    lore: wholeGroup(stored.lore, { origins: "", territories: "", notable_figures: "" }),
  };
}
