// The object sheet's options: types, rarities with their look, rune symbols, and owners.
import { Brain, Cloud, Cpu, Droplet, Flame, Heart, Hexagon, Moon, Music, Skull, Sparkles, Sun, type LucideIcon } from "lucide-react";
import type { Item } from "@/data/stores/items";
import { entryId, type Named } from "../../shared";
import type { Rune } from "./itemMetadata";

export const ITEM_TYPES = ["Arma", "Armadura", "Accesorio", "Herramienta", "Vehículo", "Reliquia", "Libro/Scroll", "Poción", "Tecnología", "Mágico", "Otro"] as const;

export interface Rarity {
  name: string;
  /** Text and border colour. */
  color: string;
  glow: string;
}

export const RARITIES: readonly Rarity[] = [
  { name: "Común", color: "#94a3b8", glow: "rgba(148, 163, 184, 0.2)" },
  { name: "Poco Común", color: "#4ade80", glow: "rgba(74, 222, 128, 0.4)" },
  { name: "Raro", color: "#60a5fa", glow: "rgba(96, 165, 250, 0.5)" },
  { name: "Épico", color: "#c084fc", glow: "rgba(192, 132, 252, 0.6)" },
  { name: "Legendario", color: "#fbbf24", glow: "rgba(251, 191, 36, 0.7)" },
  { name: "Artefacto", color: "#f87171", glow: "rgba(248, 113, 113, 0.8)" },
];

/** A rarity outside the list shows as "Común". */
export function rarityOf(name: unknown): Rarity {
  return RARITIES.find((rarity) => rarity.name === name) ?? (RARITIES[0] as Rarity);
}

/** The picture's glow: the rarity's colour, wider for a unique object. */
export function pictureGlow(rarity: unknown, unique: unknown): string {
  return `0 0 ${unique === true ? 50 : 30}px ${rarityOf(rarity).glow}`;
}

export const RUNE_SYMBOLS: ReadonlyArray<{ value: string; label: string; icon: LucideIcon }> = [
  { value: "Arcana", label: "Arcana", icon: Sparkles },
  { value: "Ignis", label: "Ignis (Fuego)", icon: Flame },
  { value: "Aqua", label: "Aqua (Agua)", icon: Droplet },
  { value: "Aer", label: "Aer (Aire)", icon: Cloud },
  { value: "Terra", label: "Terra (Tierra)", icon: Hexagon },
  { value: "Lux", label: "Lux (Luz)", icon: Sun },
  { value: "Umbra", label: "Umbra (Sombra)", icon: Moon },
  { value: "Vita", label: "Vita (Vida)", icon: Heart },
  { value: "Mortis", label: "Mortis (Muerte)", icon: Skull },
  { value: "Mind", label: "Mind (Mente)", icon: Brain },
  { value: "Tech", label: "Tech (Tecno)", icon: Cpu },
  { value: "Music", label: "Music (Sonido)", icon: Music },
];

/** The symbol drawn for a rune: sparkles for "Arcana" and for anything outside the list. */
export function runeIcon(symbol: unknown): LucideIcon {
  return (RUNE_SYMBOLS.find((rune) => rune.value === symbol) ?? RUNE_SYMBOLS[0]!).icon;
}

export function newRune(): Rune {
  return { id: entryId(), symbol: "Arcana", color: "#fbbf24", name: "Nueva Runa", effect: "" };
}

export type OwnerKind = "faction" | "item" | "location";

export const OWNER_KINDS: ReadonlyArray<{ value: OwnerKind; label: string }> = [
  { value: "faction", label: "Facción" },
  { value: "item", label: "Objeto" },
  { value: "location", label: "Ubicación" },
];

export interface Owners {
  factions: readonly Named[];
  items: readonly Named[];
  locations: readonly Named[];
}

/** Who may own the object for a kind of owner: never the object itself (other tables' ids may equal its own). */
export function ownerChoices(kind: unknown, owners: Owners, self: unknown): Named[] {
  if (kind === "item") return owners.items.filter((owner) => self === undefined || self === null || Number(owner.id) !== Number(self));
  return kind === "faction" ? [...owners.factions] : kind === "location" ? [...owners.locations] : [];
}

/** The owner's name when the owner resolves. */
export function ownerName(item: Pick<Item, "parent_type" | "parent_id" | "id">, owners: Owners): string | null {
  if (item.parent_id === null || item.parent_id === undefined) return null;
  const owner = ownerChoices(item.parent_type, owners, item.id).find((candidate) => Number(candidate.id) === Number(item.parent_id));
  return owner?.name ?? null;
}
