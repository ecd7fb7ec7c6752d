// Creatures and flora as an encyclopedia kind.
import { Bug, Leaf, Microscope, ScrollText, Swords, Trees } from "lucide-react";
import { now } from "@/data/clock";
import { saveCharacterImage } from "@/data/pictures/pictureStore";
import { bestiaryStore, type BestiaryEntry } from "@/data/stores/bestiary";
import { deleteMessage, indentedPrompt, matchesSearch, type WorldKind } from "../../shared";
import { BestiaryCard } from "./BestiaryCard";
import { readBestiaryMetadata, type BestiaryMetadata } from "./bestiaryMetadata";
import { BestiaryHeaderDetails, BestiaryHeaderSymbol, BestiaryTabs } from "./BestiaryTabs";

/** The bestiary's own prompt, written around the data. */
export function bestiaryInstructions(data: unknown): string {
  return indentedPrompt([
    "Eres un xenobiólogo y experto en diseño de criaturas fantásticas. Analiza esta especie:",
    "",
    "DATOS DE LA CRIATURA:",
    JSON.stringify(data, null, 2),
    "",
    "Tus tareas:",
    "1. Evaluar la coherencia biológica/ecológica (dentro de un contexto fantástico).",
    "2. Identificar riesgos de diseño (ej. demasiado poderoso, sin debilidades, etc.).",
    "3. Sugerir 3 adaptaciones evolutivas o comportamientos interesantes.",
    "",
    "Responde ÚNICAMENTE en este formato JSON:",
    "{",
    '  "feedback": "Resumen general de tu impresión...",',
    '  "risks": ["Riesgo 1", "Riesgo 2"],',
    '  "suggestions": ["Sugerencia 1", "Sugerencia 2"]',
    "}",
  ]);
}

export const bestiaryKind: WorldKind<BestiaryEntry, BestiaryMetadata> = {
  store: bestiaryStore,
  columns: ["novel_id", "name", "species_type", "description", "habitat", "image", "metadata", "secondary_novels"],
  columnFallbacks: { species_type: "Criatura", habitat: "" },
  newRow: { species_type: "Criatura", habitat: "" },
  symbol: Bug,
  texts: {
    heading: "Bestiario & Flora",
    line: "Cataloga criaturas, monstruos, plantas y vida salvaje.",
    newButton: "Nueva Entrada",
    searchPlaceholder: "Buscar especimen o hábitat...",
    empty: "No hay registros en el bestiario aún.",
    saved: "Entrada guardada correctamente",
    saveFailed: "Error al guardar la entrada del bestiario",
    saveLog: "Error saving bestiary entry",
    loadLog: "Failed to load entries",
    deleteTitle: "Eliminar Entrada del Bestiario",
    deleteMessage: (name) => deleteMessage("¿Estás seguro de que deseas eliminar ", name, "esta entrada", "? Esta acción no se puede deshacer."),
    deleted: "Entrada eliminada correctamente",
  },
  search: (row, text) => matchesSearch(text, row.name),
  stats: (rows) => [{ label: "Especies", value: rows.length }],
  Card: BestiaryCard,
  sheet: {
    label: "Ficha de especie",
    projectLabel: "MUNDO: ",
    projectMissing: "",
    subtitle: () => "Registro de Especies",
    tabs: [
      { id: "overview", label: "Fisiología", icon: Microscope },
      { id: "habitat", label: "Hábitat & Dieta", icon: Trees },
      { id: "combat", label: "Habilidades & Peligro", icon: Swords },
      { id: "lore", label: "Mitos & Usos", icon: ScrollText },
    ],
    notes: { label: "Notas de Campo", heading: "Notas de Investigación", placeholder: "Observaciones de campo, comportamientos erráticos, bocetos mentales..." },
    namePlaceholder: "Nombre de la Especie...",
    nameMissing: "La entrada necesita un nombre.",
    saveLabel: "Guardar Registro",
    metadataLog: "Error parsing bestiary metadata",
    readMetadata: readBestiaryMetadata,
    accent: () => "#10b981",
    symbol: Leaf,
    HeaderSymbol: BestiaryHeaderSymbol,
    HeaderDetails: BestiaryHeaderDetails,
    Tabs: BestiaryTabs,
    picture: {
      aspect: 1,
      title: "Imagen de la Especie",
      store: (dataUrl, row) => saveCharacterImage(row.novel_id ?? "global", `beast_${row.id ?? now().getTime()}`, dataUrl),
    },
    ai: {
      instructions: (row, meta) =>
        bestiaryInstructions({ name: row.name, type: row.species_type, description: row.description, biology: meta.biology, ecology: meta.ecology, abilities: meta.abilities }),
      title: "Análisis de Especie",
      risksHeading: "Riesgos Evolutivos",
      suggestionsHeading: "Adaptaciones Sugeridas",
      success: "Análisis biológico completado.",
      failure: "Error al analizar la criatura.",
    },
  },
};
