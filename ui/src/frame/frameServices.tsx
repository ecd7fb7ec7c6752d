// What the frame needs from the rest of the interface, in one place so that tests can replace it.
import { createContext, useContext, type ReactNode } from "react";
import type { NovelCreation } from "./modals/ModalProvider";
import type { NewNotification } from "./notifications/notificationRules";
import type { ThemeStore } from "./ThemeProvider";

export interface Profile {
  name: string | null;
  alias: string | null;
  avatar: string | null;
}

export interface FrameServices {
  theme: ThemeStore;
  /** The writer's name, alias and avatar from the settings (database or fallback store). */
  loadProfile: () => Promise<Profile>;
  /** The host's version, or null without a host. */
  hostVersion: () => Promise<string | null>;
  novelCreation: NovelCreation;
  /** The once-per-session release check; it reports through `addNotification`. */
  runReleaseCheck: (addNotification: (notification: NewNotification) => void) => Promise<void>;
}

const FrameServicesContext = createContext<FrameServices | null>(null);

export function FrameServicesProvider({ services, children }: { services: FrameServices; children: ReactNode }) {
  return <FrameServicesContext.Provider value={services}>{children}</FrameServicesContext.Provider>;
}

export function useFrameServices(): FrameServices {
  const services = useContext(FrameServicesContext);
  if (services === null) throw new Error("useFrameServices must be used within a FrameServicesProvider");
  return services;
}
