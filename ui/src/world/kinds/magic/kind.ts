// Magic systems as an encyclopedia kind.
import { BookOpen, Gavel, Landmark, Sparkles, Wand2, Zap } from "lucide-react";
import { AI_PROMPTS } from "@/ai";
import { now } from "@/data/clock";
import { saveCharacterImage } from "@/data/pictures/pictureStore";
import { magicSystemStore, type MagicSystem } from "@/data/stores/magicSystems";
import { deleteMessage, instructionsWithData, matchesSearch, type WorldKind } from "../../shared";
import { MagicCard } from "./MagicCard";
import { readMagicMetadata, type MagicMetadata } from "./magicMetadata";
import { MagicHeaderDetails, MagicHeaderSymbol, MagicTabs } from "./MagicTabs";

export const magicKind: WorldKind<MagicSystem, MagicMetadata> = {
  store: magicSystemStore,
  columns: ["novel_id", "name", "type", "description", "image", "metadata", "secondary_novels"],
  columnFallbacks: { type: "Hard Magic" },
  newRow: { type: "Hard Magic" },
  symbol: Zap,
  texts: {
    heading: "Sistemas de Magia",
    line: "Reglas, fuentes de poder y límites de lo sobrenatural.",
    newButton: "Nuevo Sistema",
    searchPlaceholder: "Buscar leyes o sistemas...",
    empty: "No hay sistemas de magia registrados aún.",
    saved: "Sistema de magia guardado correctamente",
    saveFailed: "Error al guardar el sistema de magia",
    saveLog: "Error saving magic system",
    loadLog: "Failed to load systems",
    deleteTitle: "Eliminar Sistema de Magia",
    deleteMessage: (name) => deleteMessage("¿Estás seguro de que deseas eliminar el sistema ", name, "este sistema", "? Esta acción no se puede deshacer."),
    deleted: "Sistema de magia eliminado correctamente",
  },
  search: (row, text) => matchesSearch(text, row.name, row.type ?? ""),
  stats: (rows) => [{ label: "Sistemas", value: rows.length }],
  Card: MagicCard,
  sheet: {
    label: "Ficha de sistema de magia",
    projectLabel: "PROYECTO: ",
    projectMissing: "",
    subtitle: () => "Sistema Metafísico",
    tabs: [
      { id: "overview", label: "Fundamentos", icon: BookOpen },
      { id: "rules", label: "Leyes y Límites", icon: Gavel },
      { id: "spells", label: "Manifestaciones", icon: Wand2 },
      { id: "lore", label: "Historia y Saber Arcano", icon: Landmark },
    ],
    notes: { label: "Notas", heading: "Notas de Creación", placeholder: "Pensamientos internos sobre el balance, inspiración o ideas descartadas..." },
    namePlaceholder: "Nombre del Sistema",
    nameMissing: "El sistema debe tener un nombre.",
    saveLabel: "Sellar Conocimiento",
    metadataLog: "Error parsing magic metadata",
    readMetadata: readMagicMetadata,
    accent: () => "#ec4899",
    symbol: Sparkles,
    HeaderSymbol: MagicHeaderSymbol,
    HeaderDetails: MagicHeaderDetails,
    Tabs: MagicTabs,
    picture: {
      aspect: 16 / 9,
      title: "Esencia Visual",
      store: (dataUrl, row) => saveCharacterImage(row.novel_id ?? "global", `magic_${row.id ?? now().getTime()}`, dataUrl),
    },
    ai: {
      instructions: (row, meta) => instructionsWithData(AI_PROMPTS.MAGIC_ANALYSIS, "DATOS DEL SISTEMA:", { name: row.name, type: row.type, description: row.description, metadata: meta }),
      title: "Diagnóstico del Sistema",
      risksHeading: "Puntos Ciegos / Riesgos",
      suggestionsHeading: "Sugerencias Metafísicas",
      success: "Análisis del sistema completado.",
      failure: "Error al analizar el sistema.",
    },
  },
};
