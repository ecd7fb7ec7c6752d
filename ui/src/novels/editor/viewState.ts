// The editor's view state. The side panel (open or not, and its tab) lasts from one chapter to the next
// while the writer stays with the novel; everything else starts anew with each chapter.
import { useState } from "react";
import type { SideTab } from "./panel/SidePanel";
import type { SurfacePanel } from "./surface/Toolbar";

export interface SidePanelState {
  open: boolean;
  tab: SideTab;
}

export const INITIAL_SIDE_PANEL: SidePanelState = { open: true, tab: "meta" };

const remembered = new Map<string, SidePanelState>();

export function useSidePanel(novelId: unknown): [SidePanelState, (next: SidePanelState) => void] {
  const key = String(novelId);
  const [state, setState] = useState<SidePanelState>(() => remembered.get(key) ?? INITIAL_SIDE_PANEL);
  return [
    state,
    (next) => {
      remembered.set(key, next);
      setState(next);
    },
  ];
}

/** "Laboratorio IA" opens the panel on its AI tab. */
export function openOnAi(): SidePanelState {
  return { open: true, tab: "ai" };
}

/** "Configuración de Capítulo" shows the details, or closes the panel when it already shows them. */
export function toggleSettings(state: SidePanelState): SidePanelState {
  return state.open && state.tab === "meta" ? { ...state, open: false } : { open: true, tab: "meta" };
}

/** Opening one surface panel closes the others; its own button closes it again. */
export function toggleSurfacePanel(current: SurfacePanel | null, pressed: SurfacePanel): SurfacePanel | null {
  return current === pressed ? null : pressed;
}
