// Pieces of the frame that a subsystem provides (the frame cannot import subsystems): the page layer
// hands them over when it mounts the frame.
import { createContext, useContext, type ComponentType, type ReactNode } from "react";

export interface FrameSlots {
  /** The header's search field; without it the header shows a field that searches nothing. */
  HeaderSearch?: ComponentType;
}

const FrameSlotsContext = createContext<FrameSlots>({});

export function FrameSlotsProvider({ slots, children }: { slots: FrameSlots; children: ReactNode }) {
  return <FrameSlotsContext.Provider value={slots}>{children}</FrameSlotsContext.Provider>;
}

export const useFrameSlots = (): FrameSlots => useContext(FrameSlotsContext);
