// Locations as an encyclopedia kind: table, columns, texts, metadata and sheet parts.
import { BookOpen, Globe, Landmark, MapPin, SlidersHorizontal, Users } from "lucide-react";
import { AI_PROMPTS } from "@/ai";
import { locationStore, type Location } from "@/data/stores/locations";
import { deleteMessage, instructionsWithData, matchesSearch, type WorldKind } from "../../shared";
import { LocationCard } from "./LocationCard";
import { LocationHeaderDetails } from "./LocationHeader";
import { readLocationMetadata, type LocationMetadata } from "./locationMetadata";
import { globalCompleteness, locationAccent } from "./locationRules";
import { LocationTabs } from "./LocationTabs";

export const locationKind: WorldKind<Location, LocationMetadata> = {
  store: locationStore,
  columns: ["novel_id", "name", "type", "description", "image", "parent_id", "metadata", "secondary_novels"],
  columnFallbacks: { type: "Región", parent_id: null },
  newRow: { type: "Región" },
  symbol: MapPin,
  texts: {
    heading: "Mundo & Ubicaciones",
    line: "Geografía, lugares y escenarios de tu historia.",
    newButton: "Nueva Ubicación",
    searchPlaceholder: "Buscar reino, sector, ciudad...",
    empty: "No hay ubicaciones registradas aún.",
    saved: "Ubicación guardada correctamente",
    saveFailed: "Error al guardar la ubicación",
    saveLog: "Error saving location",
    loadLog: "Failed to load locations",
    deleteTitle: "Eliminar Ubicación",
    deleteMessage: (name) => deleteMessage("¿Estás seguro de que quieres eliminar ", name, "esta ubicación", "?"),
    deleted: "Ubicación eliminada correctamente",
  },
  search: (row, text) => matchesSearch(text, row.name),
  stats: (rows) => [
    { label: "Mapeados", value: rows.length },
    { label: "Detalle Global", value: `${globalCompleteness(rows)}%` },
  ],
  Card: LocationCard,
  sheet: {
    label: "Ficha de ubicación",
    projectLabel: "PROYECTO: ",
    projectMissing: "SIN ASIGNAR",
    sectionLabel: "Expediente Polar",
    subtitle: () => "Geo-Constructor 3.0",
    tabs: [
      { id: "overview", label: "Resumen", icon: BookOpen },
      { id: "geography", label: "Geografía", icon: Globe },
      { id: "society", label: "Sociedad", icon: Users },
      { id: "lore", label: "Historia y Trasfondo", icon: Landmark },
      { id: "custom", label: "Atributos", icon: SlidersHorizontal },
    ],
    notes: { label: "Notas", heading: "Notas Internas", placeholder: "Apuntes rápidos, ideas para escenas en este lugar, secretos de trama..." },
    namePlaceholder: "Nombre del Lugar",
    nameMissing: "La ubicación debe tener un nombre.",
    saveLabel: "Sincronizar Atlas",
    metadataLog: "Error parsing location metadata",
    readMetadata: readLocationMetadata,
    accent: (meta, category) => locationAccent(meta, category.lists.factions),
    symbol: MapPin,
    HeaderDetails: LocationHeaderDetails,
    Tabs: LocationTabs,
    picture: {
      aspect: 16 / 9,
      title: "Mapeo Visual",
      // Locations keep the cropped picture itself.
      store: async (dataUrl) => dataUrl,
    },
    ai: {
      instructions: (row, meta, books) =>
        instructionsWithData(AI_PROMPTS.LOCATION_ANALYSIS, "DATOS DEL LUGAR:", {
          name: row.name,
          type: row.type,
          description: row.description,
          metadata: { ...meta, secondary_novels: books.secondary },
        }),
      title: "Diagnóstico Geográfico de IA",
      risksHeading: "Inmersión Sensorial Sugerida",
      suggestionsHeading: "Conflictos y Oportunidades",
      success: "Análisis geográfico completado.",
      failure: "Error al analizar el lugar.",
    },
  },
};
