// Organisations as an encyclopedia kind.
import { BookOpen, Network, Package, ScrollText, Shield, SlidersHorizontal, TrendingUp } from "lucide-react";
import { AI_PROMPTS } from "@/ai";
import { now } from "@/data/clock";
import { saveFactionImage } from "@/data/pictures/pictureStore";
import { factionStore, type Faction } from "@/data/stores/factions";
import { deleteMessage, instructionsWithData, matchesSearch, type WorldKind } from "../../shared";
import { FactionCard } from "./FactionCard";
import { FactionHeaderDetails, FactionHeaderSymbol } from "./FactionHeader";
import { readFactionMetadata, type FactionMetadata } from "./factionMetadata";
import { FactionTabs } from "./FactionTabs";

export const factionKind: WorldKind<Faction, FactionMetadata> = {
  store: factionStore,
  columns: ["novel_id", "name", "type", "description", "image", "motto", "metadata", "secondary_novels", "parent_id", "parent_type"],
  columnFallbacks: { type: "Gremio", motto: "", parent_id: null, parent_type: null },
  newRow: { type: "Gremio", motto: "" },
  symbol: Shield,
  texts: {
    heading: "Facciones & Organizaciones",
    line: "Gremios, ejércitos, corporaciones y entidades políticas.",
    newButton: "Nueva Organización",
    searchPlaceholder: "Buscar organización o tipo...",
    empty: "No hay organizaciones registradas aún.",
    saved: "Organización guardada correctamente",
    saveFailed: "Error al guardar la organización",
    saveLog: "Error saving faction",
    loadLog: "Failed to load factions",
    deleteTitle: "Eliminar Organización",
    deleteMessage: (name) => deleteMessage("¿Estás seguro de que deseas eliminar ", name, "esta organización", "? Esta acción no se puede deshacer."),
    deleted: "Organización eliminada correctamente",
  },
  search: (row, text) => matchesSearch(text, row.name, row.type ?? ""),
  stats: (rows) => [{ label: "Total Facciones", value: rows.length }],
  Card: FactionCard,
  sheet: {
    label: "Ficha de organización",
    projectLabel: "PROYECTO: ",
    projectMissing: "SIN ASIGNAR",
    sectionLabel: "Navegación",
    subtitle: () => "Gestor de Facciones",
    tabs: [
      { id: "overview", label: "Resumen", icon: BookOpen },
      { id: "structure", label: "Estructura & Poder", icon: TrendingUp },
      { id: "lore", label: "Trasfondo y Objetivos", icon: ScrollText },
      { id: "inventory", label: "Arsenal / Recursos", icon: Package },
      { id: "relations", label: "Relaciones", icon: Network },
      { id: "custom", label: "Atributos", icon: SlidersHorizontal },
    ],
    notes: { label: "Notas", heading: "Notas de Campo", placeholder: "Detalles sobre uniformes, ritos de iniciación, anécdotas..." },
    namePlaceholder: "Nombre de la Facción",
    nameMissing: "La organización debe tener un nombre.",
    saveLabel: "Registrar Cambios",
    metadataLog: "Error parsing faction metadata",
    readMetadata: readFactionMetadata,
    accent: (meta) => (typeof meta.colors.primary === "string" && meta.colors.primary !== "" ? meta.colors.primary : "#ef4444"),
    symbol: Shield,
    HeaderSymbol: FactionHeaderSymbol,
    HeaderDetails: FactionHeaderDetails,
    Tabs: FactionTabs,
    picture: {
      aspect: 1,
      title: "Emblema de Facción",
      store: (dataUrl, row) => saveFactionImage(row.novel_id ?? "global", `fac_${row.id ?? `temp_${now().getTime()}`}`, dataUrl),
    },
    ai: {
      instructions: (row, meta) => instructionsWithData(AI_PROMPTS.FACTION_ANALYSIS, "DATOS DE LA FACCIÓN:", { name: row.name, type: row.type, description: row.description, metadata: meta }),
      title: "Inteligencia Geopolítica",
      risksHeading: "Riesgos y Fragilidades",
      suggestionsHeading: "Sugerencias Estratégicas",
      success: "Análisis geopolítico completado.",
      failure: "Error al analizar la facción.",
    },
  },
};
