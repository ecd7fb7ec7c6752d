// An object's metadata: each group taken whole from what is stored, else its default.
import { listOf, wholeGroup, type CustomAttribute, type Obj } from "../../shared";

export interface ItemProperties extends Obj {
  value?: string;
  weight?: string;
  material?: string;
  condition?: string;
  quantity?: string;
  is_unique?: boolean;
  /** Organisations whose arsenal holds the object (written by their sheets). */
  faction_ids?: Array<number | string>;
}

export interface Ability {
  id: number;
  name: string;
  effect: string;
}

export interface Variation {
  id: number;
  name: string;
  description: string;
}

export interface Rune {
  id: number;
  symbol: string;
  color: string;
  name: string;
  effect: string;
}

export interface ItemMetadata extends Obj {
  properties: ItemProperties;
  abilities: Ability[];
  variations: Variation[];
  sub_items: Array<number | string>;
  lore: { creator?: string; age?: string; original_location?: string; legends?: string };
  technical: { dimensions?: string; weight_kg?: string; energy_source?: string; complexity?: string };
  runes: Rune[];
  customAttributes: CustomAttribute[];
  notes?: string;
}

export function readItemMetadata(stored: Obj): ItemMetadata {
  return {
    ...stored,
    properties: wholeGroup<ItemProperties>(stored.properties, { value: "", weight: "", material: "", condition: "", quantity: "1", is_unique: false }),
    abilities: wholeGroup<Ability[]>(stored.abilities, []),
    variations: wholeGroup<Variation[]>(stored.variations, []),
    sub_items: wholeGroup<Array<number | string>>(stored.sub_items, []),
    lore: wholeGroup(stored.lore, { creator: "", age: "", original_location: "", legends: "" }),
    technical: wholeGroup(stored.technical, { dimensions: "", weight_kg: "", energy_source: "", complexity: "1" }),
    runes: wholeGroup<Rune[]>(stored.runes, []),
    customAttributes: listOf<CustomAttribute>(stored.customAttributes),
  };
}
