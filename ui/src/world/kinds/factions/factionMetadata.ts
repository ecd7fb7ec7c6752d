// An organisation's metadata: `structure` rebuilt key by key (its other keys are dropped), every other
// group taken whole from what is stored, else its default.
import { isObject, listOf, wholeGroup, type CustomAttribute, type Obj } from "../../shared";

export interface Structure {
  leader_ids: Array<number | string>;
  leader_id: number | string | null;
  headquarters_ids: Array<number | string>;
  headquarters_id: number | string | null;
  leader: string;
  headquarters: string;
  organization_chart: string;
  reach: string;
  resources: string;
  ranks: string[];
  units: string[];
  territories: Array<number | string>;
}

export interface Power {
  influence?: number;
  military?: number;
  political?: number;
  economic?: number;
  social?: number;
}

export interface Ally {
  id: number | string;
  type: string;
}

export interface FactionMetadata extends Obj {
  colors: { primary?: string; secondary?: string };
  vitals: { status?: string; recognition?: string };
  structure: Structure;
  power: Power;
  perception: { alignment?: number; reputation?: string };
  lore: { foundation?: string; motto?: string; goals?: string; secrets?: string; milestones?: Array<{ name: string; year: string }> };
  relations: { allies?: Ally[]; enemies?: unknown[]; rivals?: unknown[]; treaties?: string };
  inventory_categories: { standard?: unknown[]; elite?: unknown[]; relics?: unknown[] };
  customAttributes: CustomAttribute[];
  notes?: string;
}

const STRUCTURE_DEFAULTS = {
  leader: "",
  headquarters: "",
  organization_chart: "",
  reach: "Local",
  resources: "Medios",
  ranks: ["Soldado", "Oficial", "Comandante"],
  units: ["Pelotón", "Escuadrón"],
  territories: [] as Array<number | string>,
};

const present = (value: unknown) => value !== undefined && value !== null && value !== "";

/** The stored list of ids; else a list of the legacy single id when set; else none. */
function idsWithLegacy(list: unknown, legacy: unknown): Array<number | string> {
  if (Array.isArray(list)) return list as Array<number | string>;
  return present(legacy) && (typeof legacy === "number" || typeof legacy === "string") ? [legacy] : [];
}

export function readStructure(stored: unknown): Structure {
  const group = isObject(stored) ? stored : {};
  const legacy = (key: string) => (present(group[key]) ? (group[key] as number | string) : null);
  const pick = <K extends keyof typeof STRUCTURE_DEFAULTS>(key: K): (typeof STRUCTURE_DEFAULTS)[K] =>
    (group[key] !== undefined ? group[key] : STRUCTURE_DEFAULTS[key]) as (typeof STRUCTURE_DEFAULTS)[K];
  return {
    leader_ids: idsWithLegacy(group.leader_ids, group.leader_id),
    leader_id: legacy("leader_id"),
    headquarters_ids: idsWithLegacy(group.headquarters_ids, group.headquarters_id),
    headquarters_id: legacy("headquarters_id"),
    leader: pick("leader"),
    headquarters: pick("headquarters"),
    organization_chart: pick("organization_chart"),
    reach: pick("reach"),
    resources: pick("resources"),
    ranks: Array.isArray(group.ranks) ? (group.ranks as string[]) : [...STRUCTURE_DEFAULTS.ranks],
    units: Array.isArray(group.units) ? (group.units as string[]) : [...STRUCTURE_DEFAULTS.units],
    territories: Array.isArray(group.territories) ? (group.territories as Array<number | string>) : [],
  };
}

export function readFactionMetadata(stored: Obj): FactionMetadata {
  return {
    ...stored,
    colors: wholeGroup(stored.colors, { primary: "#ef4444", secondary: "#1e1e1e" }),
    vitals: wholeGroup(stored.vitals, { status: "Oficial", recognition: "Internacional" }),
    structure: readStructure(stored.structure),
    power: wholeGroup<Power>(stored.power, { influence: 5, military: 5, political: 5, economic: 5, social: 5 }),
    perception: wholeGroup(stored.perception, { alignment: 0, reputation: "Neutral" }),
    lore: wholeGroup(stored.lore, { foundation: "", motto: "", goals: "", secrets: "", milestones: [] }),
    relations: wholeGroup(stored.relations, { allies: [], enemies: [], rivals: [], treaties: "" }),
    inventory_categories: wholeGroup(stored.inventory_categories, { standard: [], elite: [], relics: [] }),
    customAttributes: listOf<CustomAttribute>(stored.customAttributes),
  };
}
