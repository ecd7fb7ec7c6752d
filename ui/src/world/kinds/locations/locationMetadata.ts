// A location's metadata: four groups overlaid key by key on their defaults, custom attributes, notes.
import { listOf, overlaidGroup, type CustomAttribute, type Obj } from "../../shared";

export interface Radar {
  natural: number;
  safety: number;
  tech: number;
  population: number;
}

export interface Poi {
  id: number;
  name: string;
  description: string;
}

export interface Milestone {
  id: number;
  event: string;
  date: string;
}

export interface Geography extends Obj {
  climate: string;
  terrain: string;
  atmosphere: string;
  gravity: string;
  resources_radar: Radar;
  sensory?: { scent?: string; sound?: string; colors?: string; color_hex?: string };
  ecosystem?: { flora?: string; fauna?: string };
  map_x?: number;
  map_y?: number;
}

export interface Society extends Obj {
  population: string;
  government: string;
  economy: string;
  culture: string;
  culture_id?: number | null;
  faction_id?: number | null;
  customs?: string[];
  illegal_items: string[];
  reality_laws: string;
  accessibility: string;
  wealth_level?: string;
  trade_focus?: string;
  resources?: string;
}

export interface Lore extends Obj {
  history: string;
  myths: string;
  conflicts: string;
  historical_context?: string;
  pois: Poi[];
  milestones?: Milestone[];
  routes?: string[];
}

export interface Technical extends Obj {
  coordinates: string;
  surface_area: string;
  orbital_period: string;
}

export interface LocationMetadata extends Obj {
  geography: Geography;
  society: Society;
  lore: Lore;
  technical: Technical;
  customAttributes: CustomAttribute[];
  notes?: string;
}

export const DEFAULT_RADAR: Radar = { natural: 50, safety: 50, tech: 50, population: 50 };

export function locationDefaults(): { geography: Geography; society: Society; lore: Lore; technical: Technical } {
  return {
    geography: { climate: "", terrain: "", atmosphere: "", gravity: "", resources_radar: { ...DEFAULT_RADAR } },
    society: { population: "", government: "", economy: "", culture: "", illegal_items: [], reality_laws: "", accessibility: "Público" },
    lore: { history: "", myths: "", conflicts: "", pois: [] },
    technical: { coordinates: "", surface_area: "", orbital_period: "" },
  };
}

/** Each group starts from its defaults, overlaid key by key with the stored group; other members stay. */
export function readLocationMetadata(stored: Obj): LocationMetadata {
  const defaults = locationDefaults();
  return {
    ...stored,
    geography: overlaidGroup(stored.geography, defaults.geography),
    society: overlaidGroup(stored.society, defaults.society),
    lore: overlaidGroup(stored.lore, defaults.lore),
    technical: overlaidGroup(stored.technical, defaults.technical),
    customAttributes: listOf<CustomAttribute>(stored.customAttributes),
  };
}
