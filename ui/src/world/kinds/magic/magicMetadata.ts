// A magic system's metadata: each group taken whole from what is stored, else its default.
import { wholeGroup, type Obj } from "../../shared";

export interface Tier {
  level: number;
  name: string;
  abilities: string;
}

export interface Spell {
  id: number;
  name: string;
  effect: string;
}

export interface MagicMetadata extends Obj {
  fundamentals: { source?: string; cost?: string; learning_method?: string; rarity?: string };
  rules: { limitations?: string; price_of_failure?: string; laws?: string; forbidden_arts?: string };
  spells: Spell[];
  power_tiers: Tier[];
  lore: { discovery?: string; famous_users?: string; cultural_impact?: string; practiced_by?: Array<number | string> };
  notes?: string;
}

export function readMagicMetadata(stored: Obj): MagicMetadata {
  return {
    ...stored,
    fundamentals: wholeGroup(stored.fundamentals, { source: "", cost: "", learning_method: "", rarity: "Poco común" }),
    rules: wholeGroup(stored.rules, { limitations: "", price_of_failure: "", laws: "", forbidden_arts: "" }),
    spells: wholeGroup<Spell[]>(stored.spells, []),
    power_tiers: wholeGroup<Tier[]>(stored.power_tiers, [{ level: 1, name: "Iniciado", abilities: "" }]),
    lore: wholeGroup(stored.lore, { discovery: "", famous_users: "", cultural_impact: "" }),
  };
}
