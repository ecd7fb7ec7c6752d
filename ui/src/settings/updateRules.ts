// The update card's states and how the download's events move its progress.
import type { OfferedUpdate, UpdateEvent } from "@/host/services";

export type UpdateStatus = "idle" | "checking" | "uptodate" | "available" | "error";

export interface UpdateCardState {
  status: UpdateStatus;
  update: OfferedUpdate | null;
  installing: boolean;
  progress: number;
  received: number;
  /** null while the download has not announced its length. */
  total: number | null;
  error: string;
}

export const INITIAL_UPDATE_STATE: UpdateCardState = {
  status: "idle", update: null, installing: false, progress: 0, received: 0, total: null, error: "",
};

export type UpdateAction =
  | { type: "checking" }
  | { type: "checked"; update: OfferedUpdate | null }
  | { type: "failed"; message: string }
  | { type: "installing" }
  | { type: "event"; event: UpdateEvent };

export const UPDATE_TEXT = {
  noNotes: "Se han detectado mejoras de rendimiento y nuevas características.",
  checkFailed: "Error al buscar actualizaciones",
  installFailed: "Error durante la actualización",
} as const;

export function updateReducer(state: UpdateCardState, action: UpdateAction): UpdateCardState {
  switch (action.type) {
    case "checking":
      return { ...state, status: "checking", error: "" };
    case "checked":
      return action.update === null
        ? { ...state, status: "uptodate", update: null }
        : { ...state, status: "available", update: action.update };
    case "failed":
      return { ...state, status: "error", error: action.message, installing: false };
    case "installing":
      return { ...state, installing: true, progress: 0, received: 0, total: null };
    case "event":
      return applyEvent(state, action.event);
  }
}

function applyEvent(state: UpdateCardState, event: UpdateEvent): UpdateCardState {
  switch (event.event) {
    case "Started":
      return { ...state, progress: 0, received: 0, total: event.data.contentLength ?? null };
    case "Progress": {
      const received = state.received + event.data.chunkLength;
      const progress = state.total !== null && state.total > 0 ? Math.min(100, (received * 100) / state.total) : state.progress;
      return { ...state, received, progress };
    }
    case "Finished":
      return { ...state, progress: 100 };
  }
}

/** "Descargando... 42%", or the bytes received while the length is unknown. */
export function downloadLabel(state: UpdateCardState): string {
  if (state.total === null && state.progress < 100) return `Descargando... ${formatBytes(state.received)}`;
  return `Descargando... ${Math.round(state.progress)}%`;
}

export function formatBytes(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  const units = ["KB", "MB", "GB"];
  let value = bytes / 1024;
  let unit = 0;
  while (value >= 1024 && unit < units.length - 1) {
    value /= 1024;
    unit++;
  }
  return `${value.toLocaleString("es-ES", { maximumFractionDigits: 1 })} ${units[unit]}`;
}
