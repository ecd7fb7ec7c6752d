// The seam to the chronology's event dialog: a location sheet opens it above itself on a new event placed
// there. The chronology provides the dialog through this context; without one the sheet offers no button.
import { createContext, type ComponentType } from "react";
import type { Character, Draft, Novel } from "@/data/records";
import type { Faction } from "@/data/stores/factions";
import type { Location } from "@/data/stores/locations";
import type { TimelineEvent } from "@/data/stores/timelineEvents";

export interface TimelineEventDialogProps {
  isOpen: boolean;
  /** The event to edit; a new one has no id. */
  event: Draft<TimelineEvent>;
  onClose: () => void;
  /** Stores what the dialog hands over (the opener's save: it closes the dialog on success). */
  onSave: (event: Draft<TimelineEvent>) => Promise<void>;
  allNovels: readonly Novel[];
  allCharacters: readonly Character[];
  allLocations: readonly Location[];
  allFactions: readonly Faction[];
}

export const TimelineEventDialogContext = createContext<ComponentType<TimelineEventDialogProps> | null>(null);
