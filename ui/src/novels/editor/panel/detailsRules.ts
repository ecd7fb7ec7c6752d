// The rules behind the chapter's details: arc colours, tension, scene characters and publication.
import { sameId } from "@/data/ids";

export const ARC_COLORS = ["#ec4899", "#3b82f6", "#10b981", "#f59e0b", "#8b5cf6", "#ef4444", "#06b6d4"] as const;
export const DEFAULT_ARC_COLOR = ARC_COLORS[0];

/** A level from 1 to 10; an empty value reads as 1. */
export function tensionOf(value: unknown): number {
  const level = Math.round(Number(value));
  if (value === null || value === undefined || value === "" || !Number.isFinite(level)) return 1;
  return Math.min(10, Math.max(1, level));
}

export interface CastMember {
  id: number;
  name: string;
}

/** A chip's text: the cast member's name, or "Cargando..." for an id the cast no longer has. */
export function chipLabel(id: number, cast: readonly CastMember[]): string {
  return cast.find((member) => sameId(member.id, id))?.name ?? "Cargando...";
}

/** The cast members the picker offers: those not in the scene yet. */
export function pickable<T extends CastMember>(cast: readonly T[], inScene: readonly number[]): T[] {
  return cast.filter((member) => !inScene.some((id) => sameId(id, member.id)));
}

export function emptyPickerText(cast: readonly CastMember[]): string {
  return cast.length === 0 ? "No hay personajes en este proyecto" : "Todos los personajes están en escena";
}

export function withCharacter(inScene: readonly number[], id: number): number[] {
  return inScene.some((present) => sameId(present, id)) ? [...inScene] : [...inScene, Number(id)];
}

export function withoutCharacter(inScene: readonly number[], id: number): number[] {
  return inScene.filter((present) => !sameId(present, id));
}

/** The switch publishes anything that is not published, an archived chapter included. */
export function toggledStatus(status: string | null | undefined): "draft" | "published" {
  return status === "published" ? "draft" : "published";
}
