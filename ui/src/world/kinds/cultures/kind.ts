// Cultures and religions as an encyclopedia kind.
import { Flame, Globe, Landmark, Map as MapIcon, Sparkles } from "lucide-react";
import { AI_PROMPTS } from "@/ai";
import { now } from "@/data/clock";
import { saveCharacterImage } from "@/data/pictures/pictureStore";
import { cultureStore, type Culture } from "@/data/stores/cultures";
import { deleteMessage, instructionsWithData, matchesSearch, type WorldKind } from "../../shared";
import { CultureCard } from "./CultureCard";
import { readCultureMetadata, type CultureMetadata } from "./cultureMetadata";
import { CultureHeaderDetails, CultureHeaderSymbol, CultureTabs } from "./CultureTabs";

export const cultureKind: WorldKind<Culture, CultureMetadata> = {
  store: cultureStore,
  columns: ["novel_id", "name", "type", "description", "image", "metadata", "secondary_novels"],
  columnFallbacks: { type: "Étnica" },
  newRow: { type: "Étnica" },
  symbol: Globe,
  texts: {
    heading: "Culturas & Tradiciones",
    line: "Define las etnias, costumbres, lenguajes y religiones.",
    newButton: "Nueva Cultura",
    searchPlaceholder: "Buscar cultura, dogma o rito...",
    empty: "No se han registrado sociedades en este sector todavía.",
    saved: "Cultura guardada correctamente",
    saveFailed: "Error al guardar la cultura",
    saveLog: "Error saving culture",
    loadLog: "Failed to load cultures",
    deleteTitle: "Eliminar Cultura",
    deleteMessage: (name) => deleteMessage("¿Estás seguro de que deseas eliminar la cultura ", name, "esta cultura", "? Los registros sociales se perderán definitivamente."),
    deleted: "Cultura eliminada correctamente",
  },
  search: (row, text) => matchesSearch(text, row.name),
  stats: (rows) => [{ label: "Sociedades", value: rows.length }],
  Card: CultureCard,
  sheet: {
    label: "Ficha de cultura",
    projectLabel: "PROYECTO: ",
    projectMissing: "",
    subtitle: () => "Trasfondo Social",
    tabs: [
      { id: "overview", label: "Identidad", icon: Globe },
      { id: "beliefs", label: "Creencias & Valores", icon: Sparkles },
      { id: "traditions", label: "Tradiciones & Ritos", icon: Flame },
      { id: "lore", label: "Trasfondo y Región", icon: MapIcon },
    ],
    notes: { label: "Notas", heading: "Detalles de Inmersión", placeholder: "Amuletos, saludos tradicionales, insultos locales, cánticos..." },
    namePlaceholder: "Nombre de la Cultura...",
    nameMissing: "La cultura debe tener un nombre.",
    saveLabel: "Registrar Cultura",
    metadataLog: "Error parsing culture metadata",
    readMetadata: readCultureMetadata,
    accent: () => "#22c55e",
    symbol: Landmark,
    HeaderSymbol: CultureHeaderSymbol,
    HeaderDetails: CultureHeaderDetails,
    Tabs: CultureTabs,
    picture: {
      aspect: 16 / 9,
      title: "Retrato Cultural",
      store: (dataUrl, row) => saveCharacterImage(row.novel_id ?? "global", `culture_${row.id ?? now().getTime()}`, dataUrl),
    },
    ai: {
      instructions: (row, meta) => instructionsWithData(AI_PROMPTS.CULTURE_ANALYSIS, "DATOS DE LA CULTURA:", { name: row.name, type: row.type, description: row.description, metadata: meta }),
      title: "Diagnóstico Sociocultural",
      risksHeading: "Cosmovisión y Valores",
      suggestionsHeading: "Potencial de Conflicto",
      success: "Análisis cultural finalizado.",
      failure: "Error en el análisis cultural.",
    },
  },
};
