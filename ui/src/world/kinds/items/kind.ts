// Objects and artefacts as an encyclopedia kind.
import { BookOpen, Box, Cog, Gem, Landmark, Layers, Puzzle, SlidersHorizontal, Sparkles } from "lucide-react";
import { AI_PROMPTS } from "@/ai";
import { now } from "@/data/clock";
import { saveItemImage } from "@/data/pictures/pictureStore";
import { itemStore, type Item } from "@/data/stores/items";
import { deleteMessage, instructionsWithData, matchesSearch, type WorldKind } from "../../shared";
import { ItemCard } from "./ItemCard";
import { readItemMetadata, type ItemMetadata } from "./itemMetadata";
import { ItemHeaderDetails, ItemTabs } from "./ItemTabs";

export const itemKind: WorldKind<Item, ItemMetadata> = {
  store: itemStore,
  columns: ["novel_id", "name", "type", "description", "image", "rarity", "metadata", "secondary_novels", "parent_id", "parent_type"],
  columnFallbacks: { type: "Objeto", rarity: "Común", parent_id: null, parent_type: null },
  newRow: { type: "Objeto", rarity: "Común" },
  symbol: Box,
  texts: {
    heading: "Objetos & Artefactos",
    line: "Cataloga tecnología, reliquias y equipo de tu mundo.",
    newButton: "Nuevo Objeto",
    searchPlaceholder: "Buscar objeto por nombre o tipo...",
    empty: "No hay objetos registrados aún.",
    saved: "Objeto guardado correctamente",
    saveFailed: "Error al guardar el objeto",
    saveLog: "Error saving item",
    loadLog: "Failed to load items",
    deleteTitle: "Eliminar Objeto",
    deleteMessage: (name) => deleteMessage("¿Estás seguro de que deseas eliminar ", name, "este objeto", "? Esta acción no se puede deshacer."),
    deleted: "Objeto eliminado correctamente",
  },
  search: (row, text) => matchesSearch(text, row.name, row.type ?? ""),
  Card: ItemCard,
  sheet: {
    label: "Ficha de objeto",
    projectLabel: "PROYECTO: ",
    projectMissing: "CARGANDO...",
    sectionLabel: "Navegación",
    subtitle: (books) => (books.secondary.length > 0 ? `+${books.secondary.length} Proyectos Vinculados` : "Gestor de Artefactos"),
    tabs: [
      { id: "overview", label: "Resumen", icon: BookOpen },
      { id: "properties", label: "Propiedades", icon: Gem },
      { id: "variations", label: "Variaciones", icon: Layers },
      { id: "components", label: "Componentes / Armamento", icon: Puzzle },
      { id: "lore", label: "Trasfondo Histórico", icon: Landmark },
      { id: "technical", label: "Especificaciones", icon: Cog },
      { id: "custom", label: "Atributos", icon: SlidersHorizontal },
      { id: "runes", label: "Grabados & Runas", icon: Sparkles },
    ],
    notes: { label: "Notas", heading: "Notas del Autor", placeholder: "Detalles ocultos, su función en la trama, spoilers..." },
    namePlaceholder: "Nombre del Objeto",
    nameMissing: "El objeto debe tener un nombre.",
    saveLabel: "Guardar en Archivo",
    metadataLog: "Error parsing item metadata",
    readMetadata: readItemMetadata,
    accent: () => "#f59e0b",
    symbol: Box,
    HeaderDetails: ItemHeaderDetails,
    Tabs: ItemTabs,
    picture: {
      aspect: 1,
      title: "Visual del Objeto",
      store: (dataUrl, row) => saveItemImage(row.novel_id ?? "uncategorized", row.id ?? `temp_${now().getTime()}`, dataUrl),
    },
    ai: {
      instructions: (row, meta) =>
        instructionsWithData(AI_PROMPTS.ITEM_ANALYSIS, "DATOS DEL OBJETO:", { name: row.name, type: row.type, description: row.description, metadata: meta, rarity: row.rarity }),
      title: "Análisis de Artefacto",
      risksHeading: "Propiedades Narrativas",
      suggestionsHeading: "Sugerencias de Trama",
      success: "Análisis del objeto completado.",
      failure: "Error al analizar el objeto.",
      textKeys: ["feedback", "analysis"],
      missingText: "Sin análisis detallado.",
    },
  },
};
