// The hub's categories, in display order: label, description, accent, entrance delay and screen.
import { Boxes, Globe2, Hourglass, Leaf, MapPin, Network, Shield, Sparkles, Users, type LucideIcon } from "lucide-react";
import type { ComponentType } from "react";
import { GraphScreen } from "../graph";
import type { CategoryProps } from "../shared/types";
import { BestiaryScreen } from "./bestiary";
import { CastScreen } from "./characters";
import { CulturesScreen } from "./cultures";
import { FactionsScreen } from "./factions";
import { HistoryScreen } from "./history";
import { ItemsScreen } from "./items";
import { LocationsScreen } from "./locations";
import { MagicScreen } from "./magic";

export type CategoryId = "characters" | "locations" | "items" | "factions" | "history" | "magic" | "cultures" | "bestiary" | "map";

export interface HubCategory {
  id: CategoryId;
  label: string;
  description: string;
  accent: string;
  /** Entrance delay in seconds. */
  delay: number;
  icon: LucideIcon;
  Screen: ComponentType<CategoryProps>;
}

export const HUB_CATEGORIES: readonly HubCategory[] = [
  { id: "characters", label: "Personajes y Elenco", description: "Gestiona a todos los protagonistas, secundarios y extras de tu universo.", accent: "#f97316", delay: 0.05, icon: Users, Screen: CastScreen },
  { id: "locations", label: "Geografía y Ubicaciones", description: "Gestiona mapas, regiones, ciudades y lugares importantes de tu mundo.", accent: "#3b82f6", delay: 0.1, icon: MapPin, Screen: LocationsScreen },
  { id: "items", label: "Objetos y Artefactos", description: "Cataloga objetos mágicos, tecnología, armas y reliquias.", accent: "#f59e0b", delay: 0.15, icon: Boxes, Screen: ItemsScreen },
  { id: "factions", label: "Facciones y Organizaciones", description: "Gestiona gremios, corporaciones, ejércitos y grupos políticos.", accent: "#ef4444", delay: 0.18, icon: Shield, Screen: FactionsScreen },
  { id: "history", label: "Cronología e Historia", description: "Líneas de tiempo, eventos históricos y eras de tu universo.", accent: "#a855f7", delay: 0.2, icon: Hourglass, Screen: HistoryScreen },
  { id: "magic", label: "Sistemas de Magia", description: "Reglas, hechizos, limitaciones y fuentes de poder.", accent: "#ec4899", delay: 0.25, icon: Sparkles, Screen: MagicScreen },
  { id: "cultures", label: "Culturas y Religiones", description: "Sociedades, creencias, tradiciones y estructuras políticas.", accent: "#22c55e", delay: 0.3, icon: Globe2, Screen: CulturesScreen },
  { id: "bestiary", label: "Bestiario y Flora", description: "Criaturas, monstruos, plantas y vida salvaje.", accent: "#10b981", delay: 0.35, icon: Leaf, Screen: BestiaryScreen },
  { id: "map", label: "Grafo de Conexiones", description: "Visualiza la red de relaciones entre todos los elementos de tu mundo.", accent: "#6366f1", delay: 0.4, icon: Network, Screen: GraphScreen },
];

export { TimelineEventDialog } from "./history";
