// The export dialog's logic, apart from its look: choices, what shows for each format, and running an export.
import { getChapters } from "../data/stores/chapters";
import {
  hasCover,
  type ExportChapter,
  type ExportFormat,
  type ExportProgress,
  type ExportRequest,
  type PageFormatId,
} from "./request";

export interface ExportChoices {
  format: ExportFormat;
  pageFormat: PageFormatId;
  includeCover: boolean;
  pageBreak: boolean;
  pageNumbers: boolean;
}

export const INITIAL_CHOICES: ExportChoices = {
  format: "pdf",
  pageFormat: "letter",
  includeCover: true,
  pageBreak: true,
  pageNumbers: true,
};

export const FORMAT_BUTTONS: readonly { format: ExportFormat; label: string; caption: string }[] = [
  { format: "pdf", label: "PDF", caption: "Estándar" },
  { format: "docx", label: "Word", caption: "(DOCX)" },
  { format: "epub", label: "E-Book", caption: "(EPUB)" },
  { format: "txt", label: "Texto", caption: "Plano (.txt)" },
  { format: "md", label: "Markdown", caption: "(.md)" },
];

export const PAGE_FORMATS: readonly { id: PageFormatId; label: string; hint: string }[] = [
  { id: "letter", label: 'Tamaño Carta (8.5" x 11")', hint: "Formato estándar para documentos compartibles." },
  { id: "novel", label: 'Formato Novela (6" x 9")', hint: "Ajusta márgenes y tipografía para impresión directa." },
];

export const SUCCESS_MESSAGES: Record<ExportFormat, string> = {
  pdf: "¡PDF Generado! La descarga comenzará pronto.",
  docx: "¡Documento Word listo y descargado!",
  epub: "¡EPUB creado con éxito!",
  txt: "¡Archivo de texto plano descargado!",
  md: "¡Documento Markdown creado!",
};

export interface VisibleOptions {
  /** "Opciones de Compilación" with the cover toggle. */
  cover: boolean;
  /** The page-break and page-number toggles. */
  pageToggles: boolean;
  /** "Dimensiones de Impresión". */
  pageFormats: boolean;
}

export function visibleOptions(format: ExportFormat): VisibleOptions {
  const paged = format === "pdf" || format === "docx";
  return { cover: paged || format === "epub", pageToggles: paged, pageFormats: paged };
}

/** The cover toggle shows on only when asked for and there is a cover to include. */
export function coverToggleOn(choices: ExportChoices, novel: { image?: string | null }): boolean {
  return choices.includeCover && hasCover(novel);
}

/** The novel as the writers read it. */
export interface ExportableNovel {
  id: number;
  title: string;
  description?: string | null;
  image?: string | null;
  created_at?: string | null;
}

export function buildExportRequest(
  novel: ExportableNovel,
  chapters: readonly ExportChapter[],
  choices: ExportChoices,
): ExportRequest {
  return {
    novel: {
      id: novel.id,
      title: novel.title,
      description: novel.description ?? null,
      image: novel.image ?? null,
      created_at: novel.created_at ?? null,
      includeCover: coverToggleOn(choices, novel),
    },
    chapters,
  };
}

/**
 * Calls the writer of the chosen format; true once the file is delivered. The writers (and their PDF and
 * DOCX libraries) load only when an export starts, so the pages that open the dialog stay light.
 */
export async function callWriter(request: ExportRequest, choices: ExportChoices, onProgress?: ExportProgress): Promise<boolean> {
  const layout = { pageBreak: choices.pageBreak, pageNumbers: choices.pageNumbers };
  switch (choices.format) {
    case "pdf":
      return (await import("./pdf")).exportNovelAsPDF(request, choices.pageFormat, layout, onProgress);
    case "docx":
      return (await import("./word")).exportNovelAsWord(request, choices.pageFormat, layout, onProgress);
    case "epub":
      return (await import("./epub")).exportNovelAsEpub(request, choices.includeCover, onProgress);
    case "txt":
      return (await import("./text")).exportNovelAsTXT(request);
    case "md":
      return (await import("./text")).exportNovelAsMarkdown(request);
  }
}

/** Reads the novel's chapters through the storage seam (database or fallback store). */
export async function loadExportChapters(novelId: number): Promise<ExportChapter[]> {
  const rows = await getChapters(novelId);
  return rows.map((row) => ({ title: row.title ?? "", content: row.content ?? "", order_index: row.order_index ?? null }));
}

export interface ExportRun {
  loadChapters: (novelId: number) => Promise<ExportChapter[]>;
  write?: typeof callWriter;
  showToast: (message: string, type: "success") => void;
  onProgress?: ExportProgress;
}

/**
 * Runs one export. "closed": the writer answered (a success toast when it delivered) and the dialog closes;
 * "failed": something raised, it was logged, and the dialog stays open.
 */
export async function runExport(novel: ExportableNovel, choices: ExportChoices, run: ExportRun): Promise<"closed" | "failed"> {
  try {
    const chapters = await run.loadChapters(novel.id);
    const delivered = await (run.write ?? callWriter)(buildExportRequest(novel, chapters, choices), choices, run.onProgress);
    if (delivered) run.showToast(SUCCESS_MESSAGES[choices.format], "success");
    return "closed";
  } catch (error) {
    console.error("Export failed", error);
    return "failed";
  }
}
