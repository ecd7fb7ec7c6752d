// The world map panel's arithmetic: where a click lands on the map layer, zoom steps, and which map shows.
import type { Novel } from "@/data/records";
import { member, storedMetadataOf, text } from "../../shared";

export interface View {
  zoom: number;
  pan: { x: number; y: number };
}

export const START_VIEW: View = { zoom: 1, pan: { x: 0, y: 0 } };
export const MAX_ZOOM = 5;
export const MIN_ZOOM = 1;

export function zoomedIn(view: View): View {
  return { ...view, zoom: Math.min(MAX_ZOOM, view.zoom + 0.5) };
}

export function zoomedOut(view: View): View {
  return { ...view, zoom: Math.max(MIN_ZOOM, view.zoom - 0.5) };
}

/**
 * The point of the map layer under a click, as percentages of the panel (unrounded): the click is taken
 * relative to the panel, the pan undone, then the zoom about the panel's centre.
 */
export function mapPoint(click: { x: number; y: number }, panel: { width: number; height: number }, view: View): { x: number; y: number } {
  const cx = panel.width / 2;
  const cy = panel.height / 2;
  const x = (click.x - view.pan.x - cx) / view.zoom + cx;
  const y = (click.y - view.pan.y - cy) / view.zoom + cy;
  return { x: (x / panel.width) * 100, y: (y / panel.height) * 100 };
}

/** The marker is drawn when `map_x` is set; 0 counts as unset. */
export function hasMarker(mapX: unknown): mapX is number {
  return typeof mapX === "number" && Number.isFinite(mapX) && mapX !== 0;
}

/** The map of the world: the first novel in the list whose metadata has one. */
export function worldMapOf(novels: readonly Novel[]): string | null {
  for (const novel of novels) {
    const map = text(member(storedMetadataOf(novel), "world_map"));
    if (map !== "") return map;
  }
  return null;
}
