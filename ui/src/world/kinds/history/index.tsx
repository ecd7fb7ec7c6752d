// The chronology of the world ("Cronología e Historia") and its event dialog. Until they are built the
// category says so, and location sheets offer no "Añadir al Eje Temporal" (no dialog is provided).
import type { ComponentType } from "react";
import { CategoryPlaceholder, type CategoryProps, type TimelineEventDialogProps } from "../../shared";

export function HistoryScreen({ onBack }: CategoryProps) {
  return <CategoryPlaceholder title="Cronología e Historia" line="La cronología del mundo todavía no está disponible." onBack={onBack} />;
}

/** The event dialog location sheets open above themselves; null while the chronology is not built. */
export const TimelineEventDialog: ComponentType<TimelineEventDialogProps> | null = null;
